import { pbkdf2Sha256Js } from './pbkdf2Sha256Js';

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
  return pbkdf2Sha256Js(password, salt, iterations);
}
