import { hmac } from '@noble/hashes/hmac.js';
import { sha256 } from '@noble/hashes/sha2.js';
import { compressBlock as compress, SHA256_IV as IV } from './sha256Block';
import { yieldToPage } from './yieldToPage';

// PBKDF2-HMAC-SHA-256 for pages without WebCrypto, specialised for a 32-byte output: the
// HMAC key's inner and outer states are computed once, and each iteration hashes exactly
// two 64-byte blocks held in preallocated word arrays. It works in slices and returns to
// the event loop with a new task between them, so that the page paints and takes input.
// The library's own asynchronous variant yields with `scheduler.yield`; in Chromium the
// page did not paint the lock screen's busy state during it.

function wordsOf(bytes: Uint8Array): Uint32Array {
  const words = new Uint32Array(bytes.length / 4);
  for (let i = 0; i < words.length; i++) {
    words[i] =
      (bytes[4 * i] << 24) | (bytes[4 * i + 1] << 16) | (bytes[4 * i + 2] << 8) | bytes[4 * i + 3];
  }
  return words;
}

/** The state after hashing the 64-byte HMAC key block XOR `pad`. */
function padState(key: Uint8Array, pad: number, w: Uint32Array): Uint32Array {
  const block = new Uint8Array(64);
  for (let i = 0; i < 64; i++) block[i] = (key[i] ?? 0) ^ pad;
  const state = new Uint32Array(8);
  compress(Uint32Array.from(IV), wordsOf(block), w, state);
  return state;
}

/**
 * PBKDF2-HMAC-SHA-256 with a 32-byte result, in slices of about `sliceMs` milliseconds
 * with the page free to paint between them.
 */
export async function pbkdf2Sha256Js(
  password: Uint8Array,
  salt: Uint8Array,
  iterations: number,
  sliceMs = 40,
): Promise<Uint8Array> {
  if (!Number.isInteger(iterations) || iterations < 1) throw new RangeError('iterations');
  const w = new Uint32Array(64);
  const key = password.length > 64 ? sha256(password) : password;
  const inner = padState(key, 0x36, w);
  const outer = padState(key, 0x5c, w);

  // U1 = HMAC(password, salt || INT(1)), over a message of any length.
  const first = new Uint8Array(salt.length + 4);
  first.set(salt);
  first[salt.length + 3] = 1;
  const u = wordsOf(hmac(sha256, password, first));
  const t = Uint32Array.from(u);

  // Each later U is the HMAC of the previous 32 bytes: one padded block inside, one outside.
  const innerBlock = new Uint32Array(16);
  const outerBlock = new Uint32Array(16);
  innerBlock[8] = outerBlock[8] = 0x80000000;
  innerBlock[15] = outerBlock[15] = (64 + 32) * 8;
  const innerHash = new Uint32Array(8);

  let done = 1;
  while (done < iterations) {
    const until = Date.now() + sliceMs;
    do {
      for (let i = 0; i < 8; i++) innerBlock[i] = u[i];
      compress(inner, innerBlock, w, innerHash);
      for (let i = 0; i < 8; i++) outerBlock[i] = innerHash[i];
      compress(outer, outerBlock, w, u);
      for (let i = 0; i < 8; i++) t[i] ^= u[i];
      done++;
    } while (done < iterations && (done & 1023 || Date.now() < until));
    if (done < iterations) await yieldToPage();
  }

  const result = new Uint8Array(32);
  for (let i = 0; i < 8; i++) {
    result[4 * i] = t[i] >>> 24;
    result[4 * i + 1] = (t[i] >>> 16) & 0xff;
    result[4 * i + 2] = (t[i] >>> 8) & 0xff;
    result[4 * i + 3] = t[i] & 0xff;
  }
  return result;
}
