/**
 * SHA-256 for checking journal entries in bulk: whether the digest of a text equals a
 * lower-case hexadecimal hash. Verifying the whole journal hashes every entry, and the general
 * `sha256Hex` spends most of its time allocating (encoded bytes, digest, hexadecimal text);
 * this one works in buffers it reuses and compares the digest's words with the expected text.
 * It gives the same answers as `sha256Hex` (checked against it in its tests).
 */

const K = new Int32Array([
  0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
  0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
  0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
  0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
  0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
  0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
  0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
  0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
]);
const INITIAL = [
  0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19,
];

const encoder = new TextEncoder();
const w = new Int32Array(64);
const h = new Int32Array(8);
let buffer = new Uint8Array(1024);

/** The value of each lower-case hexadecimal digit by character code; -1 for any other. */
const NIBBLES = new Int8Array(128).fill(-1);
for (let d = 0; d < 16; d++) NIBBLES['0123456789abcdef'.charCodeAt(d)] = d;

function compress(bytes: Uint8Array, offset: number): void {
  for (let i = 0; i < 16; i++) {
    const p = offset + i * 4;
    w[i] = (bytes[p] << 24) | (bytes[p + 1] << 16) | (bytes[p + 2] << 8) | bytes[p + 3];
  }
  for (let i = 16; i < 64; i++) {
    const a = w[i - 15];
    const b = w[i - 2];
    const s0 = ((a >>> 7) | (a << 25)) ^ ((a >>> 18) | (a << 14)) ^ (a >>> 3);
    const s1 = ((b >>> 17) | (b << 15)) ^ ((b >>> 19) | (b << 13)) ^ (b >>> 10);
    w[i] = (w[i - 16] + s0 + w[i - 7] + s1) | 0;
  }
  let a = h[0];
  let b = h[1];
  let c = h[2];
  let d = h[3];
  let e = h[4];
  let f = h[5];
  let g = h[6];
  let k = h[7];
  for (let i = 0; i < 64; i++) {
    const s1 = ((e >>> 6) | (e << 26)) ^ ((e >>> 11) | (e << 21)) ^ ((e >>> 25) | (e << 7));
    const t1 = (k + s1 + ((e & f) ^ (~e & g)) + K[i] + w[i]) | 0;
    const s0 = ((a >>> 2) | (a << 30)) ^ ((a >>> 13) | (a << 19)) ^ ((a >>> 22) | (a << 10));
    const t2 = (s0 + ((a & b) ^ (a & c) ^ (b & c))) | 0;
    k = g;
    g = f;
    f = e;
    e = (d + t1) | 0;
    d = c;
    c = b;
    b = a;
    a = (t1 + t2) | 0;
  }
  h[0] = (h[0] + a) | 0;
  h[1] = (h[1] + b) | 0;
  h[2] = (h[2] + c) | 0;
  h[3] = (h[3] + d) | 0;
  h[4] = (h[4] + e) | 0;
  h[5] = (h[5] + f) | 0;
  h[6] = (h[6] + g) | 0;
  h[7] = (h[7] + k) | 0;
}

/** Room for `length` UTF-16 units of text as UTF-8 (three bytes at most each) and the padding. */
function reserve(length: number): void {
  const needed = length * 3 + 72;
  if (buffer.length < needed) buffer = new Uint8Array(needed * 2);
}

/** Writes a text as UTF-8 at `offset`; answers the offset after it. */
function write(text: string, offset: number): number {
  for (let i = 0; i < text.length; i++) {
    const code = text.charCodeAt(i);
    if (code >= 0x80) return offset + encoder.encodeInto(text, buffer.subarray(offset)).written;
    buffer[offset + i] = code;
  }
  return offset + text.length;
}

/** Whether the digest of the first `length` bytes of the buffer is `expectedHex`. */
function bufferDigestMatches(length: number, expectedHex: string): boolean {
  const padded = (length + 72) & ~63;
  buffer[length] = 0x80;
  buffer.fill(0, length + 1, padded);
  const bits = length * 8;
  buffer[padded - 5] = Math.floor(bits / 0x100000000) & 0xff;
  buffer[padded - 4] = bits >>> 24;
  buffer[padded - 3] = (bits >>> 16) & 0xff;
  buffer[padded - 2] = (bits >>> 8) & 0xff;
  buffer[padded - 1] = bits & 0xff;

  for (let i = 0; i < 8; i++) h[i] = INITIAL[i];
  for (let offset = 0; offset < padded; offset += 64) compress(buffer, offset);
  for (let word = 0, at = 0; word < 8; word++) {
    let value = 0;
    for (let i = 0; i < 8; i++, at++) {
      const code = expectedHex.charCodeAt(at);
      const n = code < 128 ? NIBBLES[code] : -1;
      if (n < 0) return false;
      value = (value << 4) | n;
    }
    if (value !== h[word]) return false;
  }
  return true;
}

const textOf = (part: unknown): string =>
  typeof part === 'string' ? part : part == null ? '' : String(part);

const isDigestText = (value: unknown): value is string =>
  typeof value === 'string' && value.length === 64;

/** Whether the SHA-256 of the UTF-8 bytes of `text` is `expectedHex` (64 lower-case digits). */
export function digestMatches(text: string, expectedHex: unknown): boolean {
  if (!isDigestText(expectedHex)) return false;
  reserve(text.length);
  return bufferDigestMatches(write(text, 0), expectedHex);
}

/**
 * Whether the SHA-256 of `parts` joined with "|" is `expectedHex`, each part written as
 * `Array.prototype.join` writes it (nothing for null or undefined). The same answer as
 * `digestMatches(parts.join('|'), expectedHex)`, without building the joined text.
 */
export function joinedDigestMatches(parts: readonly unknown[], expectedHex: unknown): boolean {
  if (!isDigestText(expectedHex)) return false;
  let length = parts.length - 1;
  for (const part of parts) length += textOf(part).length;
  reserve(length);
  let offset = 0;
  for (let i = 0; i < parts.length; i++) {
    if (i > 0) buffer[offset++] = 0x7c; // "|"
    offset = write(textOf(parts[i]), offset);
  }
  return bufferDigestMatches(offset, expectedHex);
}
