import { bytesToHex, utf8ToBytes } from '@noble/hashes/utils.js';
import { describe, expect, it, vi } from 'vitest';
import { pbkdf2Sha256Js } from './pbkdf2Sha256Js';
import { instantiatePbkdf2Wasm, pbkdf2Sha256Wasm } from './pbkdf2Sha256Wasm';
import { PBKDF2_SHA256_WASM_BASE64 } from './wasm/pbkdf2Sha256Module';

const load = () => instantiatePbkdf2Wasm(Buffer.from(PBKDF2_SHA256_WASM_BASE64, 'base64'));

describe('pbkdf2Sha256Wasm', () => {
  it('gives the bytes of the JavaScript implementation at edge lengths and counts', async () => {
    const module = await load();
    // Keys around one block and longer (hashed first); salts around the padding limits.
    const passwords = ['', '0', '012345', 'é'.repeat(32), 'x'.repeat(63), 'y'.repeat(64)]
      .concat(['z'.repeat(65), 'w'.repeat(200)])
      .map((p) => utf8ToBytes(p));
    const salts = [0, 16, 51, 52, 55, 56, 64, 100, 119, 120, 300].map((n) =>
      Uint8Array.from({ length: n }, (_, i) => (i * 37) & 0xff),
    );
    for (const pw of passwords) {
      for (const s of salts) {
        for (const c of [1, 2, 3, 2500]) {
          const expected = bytesToHex(await pbkdf2Sha256Js(pw, s, c));
          const actual = bytesToHex(await pbkdf2Sha256Wasm(module, pw, s, c, 0));
          expect(actual, `${pw.length}/${s.length}/${c}`).toBe(expected);
        }
      }
    }
    // RFC 7914 section 11, first 32 bytes.
    expect(
      bytesToHex(await pbkdf2Sha256Wasm(module, utf8ToBytes('passwd'), utf8ToBytes('salt'), 1)),
    ).toBe('55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc');
  });

  it('runs overlapping derivations one after the other, each with its own result', async () => {
    const module = await load();
    const a = utf8ToBytes('111111');
    const b = utf8ToBytes('222222');
    const salt = new Uint8Array(16);
    const [ha, hb] = await Promise.all([
      pbkdf2Sha256Wasm(module, a, salt, 30_000, 0),
      pbkdf2Sha256Wasm(module, b, salt, 20_000, 0),
    ]);
    expect(bytesToHex(ha)).toBe(bytesToHex(await pbkdf2Sha256Js(a, salt, 30_000)));
    expect(bytesToHex(hb)).toBe(bytesToHex(await pbkdf2Sha256Js(b, salt, 20_000)));
  });

  it('returns to the event loop between slices, or not at all when asked for one go', async () => {
    const module = await load();
    vi.stubGlobal('MessageChannel', undefined);
    const timer = vi.spyOn(globalThis, 'setTimeout');
    try {
      const pw = utf8ToBytes('012345');
      const salt = new Uint8Array(16);
      const expected = bytesToHex(await pbkdf2Sha256Js(pw, salt, 20_000));
      timer.mockClear();
      expect(bytesToHex(await pbkdf2Sha256Wasm(module, pw, salt, 20_000, Infinity))).toBe(expected);
      expect(timer).not.toHaveBeenCalled();
      expect(bytesToHex(await pbkdf2Sha256Wasm(module, pw, salt, 20_000, 0))).toBe(expected);
      expect(timer.mock.calls.length).toBeGreaterThan(1);
    } finally {
      timer.mockRestore();
      vi.unstubAllGlobals();
    }
  });

  it('refuses bad counts and inputs larger than its area, and stays usable', async () => {
    const module = await load();
    const one = new Uint8Array(1);
    for (const c of [0, -1, 1.5, 2 ** 32]) {
      await expect(pbkdf2Sha256Wasm(module, one, one, c), String(c)).rejects.toThrow(RangeError);
    }
    const size = module.exports.input_size();
    await expect(
      pbkdf2Sha256Wasm(module, new Uint8Array(size), new Uint8Array(1), 1),
    ).rejects.toThrow(RangeError);
    const big = new Uint8Array(size - 16);
    expect(bytesToHex(await pbkdf2Sha256Wasm(module, big, new Uint8Array(16), 3))).toBe(
      bytesToHex(await pbkdf2Sha256Js(big, new Uint8Array(16), 3)),
    );
  });

  it('refuses bytes that are not the derivation module', async () => {
    // The smallest valid module, exporting nothing.
    const empty = Uint8Array.from([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0]);
    await expect(instantiatePbkdf2Wasm(empty)).rejects.toThrow('Module de dérivation');
  });
});
