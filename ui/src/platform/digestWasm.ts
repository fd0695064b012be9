import { bytesFromBase64 } from './base64';
import { instantiateExports } from './wasmInstance';

// The WebAssembly build of wasm/journalDigest.c: SHA-256 digests of many messages checked in
// one call (see the C source for the layout of its message area).

export interface DigestWasmExports {
  memory: WebAssembly.Memory;
  message_area(): number;
  message_size(): number;
  result_area(): number;
  result_size(): number;
  check(count: number, used: number): number;
}

const NAMES = ['message_area', 'message_size', 'result_area', 'result_size', 'check'] as const;

/** Instantiates the module from its bytes; rejects when they are not this module. */
export async function instantiateDigestWasm(bytes: BufferSource): Promise<DigestWasmExports> {
  const e = await instantiateExports(bytes, NAMES, "Module de contrôle d'empreintes invalide.");
  return e as unknown as DigestWasmExports;
}

let loaded: Promise<DigestWasmExports | null> | undefined;

/**
 * The module, loaded on first use (its bytes are a separate script); null where WebAssembly
 * is missing or refused, and the caller hashes in JavaScript.
 */
export function loadDigestWasm(): Promise<DigestWasmExports | null> {
  if (typeof WebAssembly !== 'object') return Promise.resolve(null);
  loaded ??= import('./wasm/journalDigestModule')
    .then(({ JOURNAL_DIGEST_WASM_BASE64 }) =>
      instantiateDigestWasm(bytesFromBase64(JOURNAL_DIGEST_WASM_BASE64)),
    )
    .catch(() => null);
  return loaded;
}
