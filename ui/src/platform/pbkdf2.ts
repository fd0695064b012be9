import { pbkdf2Async } from '@noble/hashes/pbkdf2.js';
import { sha256 } from '@noble/hashes/sha2.js';

/** Which implementation derives the key: the browser's own, or the JavaScript one. */
export type Pbkdf2Engine = 'webcrypto' | 'javascript';

/**
 * The engine this page can use: WebCrypto when `crypto.subtle` exists, otherwise the
 * JavaScript implementation (phones on plain http have no `crypto.subtle`).
 */
export function availablePbkdf2Engine(): Pbkdf2Engine {
  return typeof globalThis.crypto?.subtle?.deriveBits === 'function' ? 'webcrypto' : 'javascript';
}

/** PBKDF2-HMAC-SHA-256 giving 32 bytes. */
export async function pbkdf2Sha256(
  password: Uint8Array<ArrayBuffer>,
  salt: Uint8Array<ArrayBuffer>,
  iterations: number,
  engine: Pbkdf2Engine = availablePbkdf2Engine(),
): Promise<Uint8Array> {
  if (engine === 'webcrypto') {
    const subtle = globalThis.crypto.subtle;
    const key = await subtle.importKey('raw', password, 'PBKDF2', false, ['deriveBits']);
    const bits = await subtle.deriveBits(
      { name: 'PBKDF2', hash: 'SHA-256', salt, iterations },
      key,
      256,
    );
    return new Uint8Array(bits);
  }
  // Measured in Chromium: the synchronous variant is about 20 % faster, but the
  // asynchronous one leaves the page able to paint its busy texts while it works.
  return pbkdf2Async(sha256, password, salt, { c: iterations, dkLen: 32, asyncTick: 25 });
}
