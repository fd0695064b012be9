import { pbkdf2 } from '@noble/hashes/pbkdf2.js';
import { sha256 } from '@noble/hashes/sha2.js';
import { bytesToHex, utf8ToBytes } from '@noble/hashes/utils.js';
import { describe, expect, it, vi } from 'vitest';
import { pbkdf2Sha256Js } from './pbkdf2Sha256Js';

describe('pbkdf2Sha256Js', () => {
  it('matches RFC 7914 and the library at edge lengths and counts', async () => {
    // RFC 7914 section 11, first 32 bytes.
    expect(bytesToHex(await pbkdf2Sha256Js(utf8ToBytes('passwd'), utf8ToBytes('salt'), 1))).toBe(
      '55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc',
    );
    // Keys around one block (63, 64, 65 bytes and longer), salts around the padding limits.
    const passwords = [
      '',
      '0',
      '012345',
      'é'.repeat(32),
      'x'.repeat(63),
      'y'.repeat(64),
      'z'.repeat(65),
      'w'.repeat(200),
    ];
    const salts = [0, 16, 55, 64, 100].map((n) =>
      Uint8Array.from({ length: n }, (_, i) => (i * 37) & 0xff),
    );
    for (const p of passwords) {
      for (const s of salts) {
        for (const c of [1, 2, 3, 1500]) {
          const pw = utf8ToBytes(p);
          const expected = bytesToHex(pbkdf2(sha256, pw, s, { c, dkLen: 32 }));
          expect(bytesToHex(await pbkdf2Sha256Js(pw, s, c)), `${p.length}/${s.length}/${c}`).toBe(
            expected,
          );
        }
      }
    }
  });

  it('returns to the event loop between slices', async () => {
    vi.stubGlobal('MessageChannel', undefined);
    const timer = vi.spyOn(globalThis, 'setTimeout');
    try {
      const pw = utf8ToBytes('012345');
      const salt = new Uint8Array(16);
      const expected = bytesToHex(pbkdf2(sha256, pw, salt, { c: 20_000, dkLen: 32 }));
      expect(bytesToHex(await pbkdf2Sha256Js(pw, salt, 20_000, 0))).toBe(expected);
      expect(timer.mock.calls.length).toBeGreaterThan(1);
    } finally {
      timer.mockRestore();
      vi.unstubAllGlobals();
    }
  });

  it('refuses a count below one', async () => {
    await expect(pbkdf2Sha256Js(new Uint8Array(1), new Uint8Array(1), 0)).rejects.toThrow(
      RangeError,
    );
  });
});
