import { bytesToHex } from '@noble/hashes/utils.js';

/**
 * `count` bytes from the platform's cryptographic generator as lower-case hexadecimal
 * text. `crypto.getRandomValues` exists even where `crypto.subtle` does not (plain http
 * on the local network).
 */
export function randomHex(count = 16): string {
  return bytesToHex(globalThis.crypto.getRandomValues(new Uint8Array(count)));
}
