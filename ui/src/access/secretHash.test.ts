import { afterEach, describe, expect, it, vi } from 'vitest';
import { hashSecret } from './secretHash';
import { availablePbkdf2Engine, type Pbkdf2Engine } from '../platform/pbkdf2';

// Reference values computed with Python's hashlib.pbkdf2_hmac, an independent implementation.
const vectors = [
  {
    secret: '012345',
    sel: '000102030405060708090a0b0c0d0e0f',
    iterations: 600_000,
    hash: '51394b56fe604a83204431d587a8c2d99c5cd735ff85957b79d7fbebfb585743',
  },
  {
    secret: 'Gloire à Dieu',
    sel: 'ffeeddccbbaa99887766554433221100',
    iterations: 600_000,
    hash: 'a6d0a6b4dd567b6916ec63b5a2812db8aaa43e24479d6264588853a425e21439',
  },
  // RFC 7914 section 11, first 32 bytes: salt "salt" given as its hexadecimal bytes.
  {
    secret: 'passwd',
    sel: '73616c74',
    iterations: 1,
    hash: '55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc',
  },
];

const engines: Pbkdf2Engine[] = ['webcrypto', 'wasm', 'javascript'];

describe('hashSecret', () => {
  afterEach(() => vi.unstubAllGlobals());

  for (const engine of engines) {
    it.each(vectors)(`$secret with ${engine} gives the reference hash`, async (v) => {
      expect(await hashSecret(v.secret, v.sel, v.iterations, engine)).toBe(v.hash);
    });
  }

  it('uses the salt as decoded bytes, keeps leading zeros, and separates salts', async () => {
    const sel = '00112233445566778899aabbccddeeff';
    const base = await hashSecret('000123', sel, 1000);
    expect(base).toMatch(/^[0-9a-f]{64}$/);
    expect(await hashSecret('000123', sel, 1000)).toBe(base);
    expect(await hashSecret('123', sel, 1000)).not.toBe(base);
    expect(await hashSecret('000123', 'ff112233445566778899aabbccddeeff', 1000)).not.toBe(base);
    // The same salt taken as text would be another derivation altogether.
    expect(await hashSecret('000123', Buffer.from(sel).toString('hex'), 1000)).not.toBe(base);
  });

  it('falls back to WebAssembly where crypto.subtle is missing, then to JavaScript', async () => {
    const real = globalThis.crypto;
    vi.stubGlobal('crypto', {
      getRandomValues: (a: Uint8Array<ArrayBuffer>) => real.getRandomValues(a),
    });
    expect(availablePbkdf2Engine()).toBe('wasm');
    const v = vectors[0];
    expect(await hashSecret(v.secret, v.sel)).toBe(v.hash);
    vi.stubGlobal('WebAssembly', undefined);
    expect(availablePbkdf2Engine()).toBe('javascript');
    expect(await hashSecret(v.secret, v.sel)).toBe(v.hash);
  });

  it('uses JavaScript when the browser refuses to compile WebAssembly', async () => {
    const instantiate = vi.fn(() => Promise.reject(new Error('WebAssembly disabled')));
    vi.stubGlobal('WebAssembly', { ...WebAssembly, instantiate });
    // A fresh copy of the modules: the WebAssembly module is loaded once per page.
    vi.resetModules();
    const fresh = await import('./secretHash');
    const v = vectors[2];
    expect(await fresh.hashSecret(v.secret, v.sel, v.iterations, 'wasm')).toBe(v.hash);
    expect(instantiate).toHaveBeenCalledOnce();
  });

  it('rejects a salt that is not hexadecimal', async () => {
    await expect(hashSecret('123456', 'zz', 1)).rejects.toThrow();
  });
});
