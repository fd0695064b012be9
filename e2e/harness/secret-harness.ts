// Harness: exposes the secret hash to browser benchmarks and tests on the page's own origin.
import { pbkdf2 } from '../../ui/node_modules/@noble/hashes/pbkdf2.js';
import { sha256 } from '../../ui/node_modules/@noble/hashes/sha2.js';
import { hexToBytes, utf8ToBytes, bytesToHex } from '../../ui/node_modules/@noble/hashes/utils.js';
import { hashSecret } from '../../ui/src/access/secretHash';
import {
  instantiatePbkdf2Wasm,
  pbkdf2Sha256Wasm,
  type Pbkdf2Wasm,
} from '../../ui/src/platform/pbkdf2Sha256Wasm';

/** The library's synchronous derivation, measured for comparison only. */
function hashSecretSync(secret: string, selHex: string, iterations = 600_000): string {
  return bytesToHex(
    pbkdf2(sha256, utf8ToBytes(secret), hexToBytes(selHex), {
      c: iterations,
      dkLen: 32,
    }),
  );
}

let wasmModule: Pbkdf2Wasm | undefined;

/** Instantiates freshly built module bytes; returns the milliseconds it took. */
async function loadWasm(bytes: number[]): Promise<number> {
  const t0 = performance.now();
  wasmModule = await instantiatePbkdf2Wasm(Uint8Array.from(bytes));
  return performance.now() - t0;
}

/** The WebAssembly derivation, in slices of `sliceMs` or in one go (`Infinity`). */
async function hashSecretWasm(
  secret: string,
  selHex: string,
  iterations: number,
  sliceMs: number,
): Promise<string> {
  if (!wasmModule) throw new Error('loadWasm first');
  const derived = await pbkdf2Sha256Wasm(
    wasmModule,
    utf8ToBytes(secret),
    hexToBytes(selHex),
    iterations,
    sliceMs,
  );
  return bytesToHex(derived);
}

Object.assign(window, {
  orvaneHarness: { hashSecret, hashSecretSync, loadWasm, hashSecretWasm },
});
