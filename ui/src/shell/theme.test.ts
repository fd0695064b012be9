import { describe, expect, it, vi } from 'vitest';
import { localStore, memoryStorage } from '../platform/storage';
import { readTheme, writeTheme } from './theme';

describe('readTheme', () => {
  it.each([
    [{}, null, 'clair'],
    [{ 'orvane-theme': 'sombre' }, null, 'sombre'],
    [{ 'orvane-theme': 'sombre', 'orvane-theme-a1': 'clair' }, 'a1', 'sombre'],
    [{ 'orvane-theme': 'bleu', 'orvane-theme-a1': 'sombre' }, 'a1', 'sombre'],
    [{ 'orvane-theme': 'bleu', 'orvane-theme-a1': 'violet' }, 'a1', 'clair'],
    [{ 'orvane-theme': 'bleu' }, null, 'clair'],
    [{ 'orvane-theme-a1': 'sombre' }, 'a2', 'clair'],
    [{ 'orvane-theme': 'Sombre' }, null, 'clair'],
  ] as const)('%o for account %s reads %s', (stored, account, expected) => {
    expect(readTheme(memoryStorage(stored), account)).toBe(expected);
  });

  it('reads "clair" when the browser refuses storage', () => {
    vi.stubGlobal('localStorage', {
      getItem: () => {
        throw new DOMException('refusé', 'SecurityError');
      },
    });
    try {
      expect(readTheme(localStore, 'a1')).toBe('clair');
    } finally {
      vi.unstubAllGlobals();
    }
  });
});

describe('writeTheme', () => {
  it('stores the device key and the account key when an account is known', () => {
    const s = memoryStorage();
    writeTheme(s, 'sombre', 'a1');
    expect(Object.fromEntries(s.entries)).toEqual({
      'orvane-theme': 'sombre',
      'orvane-theme-a1': 'sombre',
    });
    writeTheme(s, 'clair', null);
    expect(Object.fromEntries(s.entries)).toEqual({
      'orvane-theme': 'clair',
      'orvane-theme-a1': 'sombre',
    });
  });
});
