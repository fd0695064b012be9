import { bytesFromBase64 } from './base64';
import { loadOnce } from './loadOnce';
import { pbkdf2Sha256Js } from './pbkdf2Sha256Js';
import { instantiatePbkdf2Wasm, pbkdf2Sha256Wasm, type Pbkdf2Wasm } from './pbkdf2Sha256Wasm';

/**
 * Which implementation derives the key: the browser's own, the WebAssembly build, or the
 * JavaScript one.
 */
export type Pbkdf2Engine = 'webcrypto' | 'wasm' | 'javascript';

/**
 * The engine this page can use: WebCrypto when `crypto.subtle` exists; otherwise (phones on
 * plain http have no `crypto.subtle`) the WebAssembly build, which runs the 600 000
 * iterations in about two thirds of the JavaScript time in Chromium; the JavaScript
 * implementation where WebAssembly is missing too.
 */
export function availablePbkdf2Engine(): Pbkdf2Engine {
  if (typeof globalThis.crypto?.subtle?.deriveBits === 'function') return 'webcrypto';
  return typeof WebAssembly === 'object' ? 'wasm' : 'javascript';
}

/** The WebAssembly module, loaded on first use only (its bytes are a separate script). */
const wasmModule = loadOnce(() =>
  import('./wasm/pbkdf2Sha256Module').then(({ PBKDF2_SHA256_WASM_BASE64 }) =>
    instantiatePbkdf2Wasm(bytesFromBase64(PBKDF2_SHA256_WASM_BASE64)),
  ),
);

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
  if (engine === 'wasm') {
    let module: Pbkdf2Wasm | undefined;
    try {
      module = await wasmModule.start();
    } catch {
      // A browser that refuses to compile WebAssembly still has the JavaScript path.
    }
    if (module) return pbkdf2Sha256Wasm(module, password, salt, iterations);
  }
  return pbkdf2Sha256Js(password, salt, iterations);
}
