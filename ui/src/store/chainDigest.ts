/**
 * SHA-256 for checking journal entries in bulk: whether the digest of a text equals a
 * lower-case hexadecimal hash. Verifying the whole journal hashes every entry, and the general
 * `sha256Hex` spends most of its time allocating (encoded bytes, digest, hexadecimal text);
 * this one works in buffers it reuses and compares the digest's words with the expected text.
 * It gives the same answers as `sha256Hex` (checked against it in its tests).
 */

import { compressBlock, SHA256_IV } from '../platform/sha256Block';

const encoder = new TextEncoder();
const w = new Uint32Array(64);
const h = new Uint32Array(8);
const block = new Uint32Array(16);
let buffer = new Uint8Array(1024);

/** The value of each lower-case hexadecimal digit by character code; -1 for any other. */
const NIBBLES = new Int8Array(128).fill(-1);
for (let d = 0; d < 16; d++) NIBBLES['0123456789abcdef'.charCodeAt(d)] = d;

function compress(bytes: Uint8Array, offset: number): void {
  for (let i = 0; i < 16; i++) {
    const p = offset + i * 4;
    block[i] = (bytes[p] << 24) | (bytes[p + 1] << 16) | (bytes[p + 2] << 8) | bytes[p + 3];
  }
  compressBlock(h, block, w, h);
}

/** Room for `length` UTF-16 units of text as UTF-8 (three bytes at most each) and the padding. */
function reserve(length: number): void {
  const needed = length * 3 + 72;
  if (buffer.length < needed) buffer = new Uint8Array(needed * 2);
}

/** Writes a text as UTF-8 into `target` at `offset`; answers the offset after it. */
function write(text: string, target: Uint8Array, offset: number): number {
  for (let i = 0; i < text.length; i++) {
    const code = text.charCodeAt(i);
    if (code >= 0x80) return offset + encoder.encodeInto(text, target.subarray(offset)).written;
    target[offset + i] = code;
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

  h.set(SHA256_IV);
  for (let offset = 0; offset < padded; offset += 64) compress(buffer, offset);
  for (let word = 0, at = 0; word < 8; word++) {
    let value = 0;
    for (let i = 0; i < 8; i++, at++) {
      const code = expectedHex.charCodeAt(at);
      const n = code < 128 ? NIBBLES[code] : -1;
      if (n < 0) return false;
      value = (value << 4) | n;
    }
    if (value >>> 0 !== h[word]) return false;
  }
  return true;
}

const textOf = (part: unknown): string =>
  typeof part === 'string' ? part : part == null ? '' : String(part);

/** Whether a value can be a digest written as text: 64 characters (their digits checked apart). */
export const isDigestText = (value: unknown): value is string =>
  typeof value === 'string' && value.length === 64;

/** Whether the SHA-256 of the UTF-8 bytes of `text` is `expectedHex` (64 lower-case digits). */
export function digestMatches(text: string, expectedHex: unknown): boolean {
  if (!isDigestText(expectedHex)) return false;
  reserve(text.length);
  return bufferDigestMatches(write(text, buffer, 0), expectedHex);
}

/** The most UTF-8 bytes `parts` joined with "|" can take (three at most per UTF-16 unit). */
export function joinedSizeBound(parts: readonly unknown[]): number {
  let length = parts.length - 1;
  for (const part of parts) length += textOf(part).length;
  return length * 3;
}

/**
 * Writes `parts` joined with "|" as UTF-8 into `target` at `offset`, each part written as
 * `Array.prototype.join` writes it (nothing for null or undefined); answers the offset after
 * it. `target` must have `joinedSizeBound(parts)` bytes of room.
 */
export function writeJoined(parts: readonly unknown[], target: Uint8Array, offset: number): number {
  for (let i = 0; i < parts.length; i++) {
    if (i > 0) target[offset++] = 0x7c; // "|"
    offset = write(textOf(parts[i]), target, offset);
  }
  return offset;
}

/**
 * Whether the SHA-256 of `parts` joined with "|" is `expectedHex`, each part written as
 * `Array.prototype.join` writes it (nothing for null or undefined). The same answer as
 * `digestMatches(parts.join('|'), expectedHex)`, without building the joined text.
 */
export function joinedDigestMatches(parts: readonly unknown[], expectedHex: unknown): boolean {
  if (!isDigestText(expectedHex)) return false;
  reserve(joinedSizeBound(parts) / 3);
  return bufferDigestMatches(writeJoined(parts, buffer, 0), expectedHex);
}
