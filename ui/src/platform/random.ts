import { bytesToHex } from '@noble/hashes/utils.js';

/**
 * `count` bytes from the platform's cryptographic generator as lower-case hexadecimal
 * text. `crypto.getRandomValues` exists even where `crypto.subtle` does not (plain http
 * on the local network).
 */
export function randomHex(count = 16): string {
  return bytesToHex(globalThis.crypto.getRandomValues(new Uint8Array(count)));
}

/** One unsigned 32-bit integer from the platform's cryptographic generator. */
export function randomUint32(): number {
  return globalThis.crypto.getRandomValues(new Uint32Array(1))[0];
}
