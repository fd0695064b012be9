import { yieldToPage } from './yieldToPage';
import { instantiateExports } from './wasmInstance';

// PBKDF2-HMAC-SHA-256 through the WebAssembly build of wasm/pbkdf2Sha256.c, for pages
// without WebCrypto. The module runs the iterations in steps; between steps the page may
// paint, as with the JavaScript implementation.

interface Pbkdf2Exports {
  memory: WebAssembly.Memory;
  input_area(): number;
  input_size(): number;
  result_area(): number;
  begin(passwordLength: number, saltLength: number, iterations: number): number;
  step(count: number): number;
}

/** An instantiated module: one derivation at a time (its state lives in the module). */
export interface Pbkdf2Wasm {
  readonly exports: Pbkdf2Exports;
  busy: boolean;
}

const NAMES = ['input_area', 'input_size', 'result_area', 'begin', 'step'] as const;

/** Instantiates the module from its bytes; rejects when they are not this module. */
export async function instantiatePbkdf2Wasm(bytes: BufferSource): Promise<Pbkdf2Wasm> {
  const e = await instantiateExports(bytes, NAMES, 'Module de dérivation de clé invalide.');
  return { exports: e as unknown as Pbkdf2Exports, busy: false };
}

/** Iterations run between two looks at the clock: about a millisecond of work. */
const STEP = 2048;

/**
 * PBKDF2-HMAC-SHA-256 with a 32-byte result. `sliceMs` bounds the time between two returns
 * to the event loop; `Infinity` runs the whole derivation in one go.
 */
export async function pbkdf2Sha256Wasm(
  module: Pbkdf2Wasm,
  password: Uint8Array,
  salt: Uint8Array,
  iterations: number,
  sliceMs = 40,
): Promise<Uint8Array> {
  if (!Number.isInteger(iterations) || iterations < 1 || iterations > 0xffffffff)
    throw new RangeError('iterations');
  while (module.busy) await yieldToPage();
  module.busy = true;
  try {
    const x = module.exports;
    if (password.length + salt.length > x.input_size())
      throw new RangeError('Secret ou sel trop long.');
    const at = x.input_area();
    const memory = new Uint8Array(x.memory.buffer);
    memory.set(password, at);
    memory.set(salt, at + password.length);
    const started = x.begin(password.length, salt.length, iterations);
    memory.fill(0, at, at + password.length + salt.length);
    if (started !== 0) throw new RangeError('iterations');
    if (sliceMs === Infinity) {
      x.step(iterations);
    } else {
      let left = iterations - 1;
      while (left > 0) {
        const until = Date.now() + sliceMs;
        do left = x.step(STEP);
        while (left > 0 && Date.now() < until);
        if (left > 0) await yieldToPage();
      }
    }
    return new Uint8Array(x.memory.buffer, x.result_area(), 32).slice();
  } finally {
    module.busy = false;
  }
}
