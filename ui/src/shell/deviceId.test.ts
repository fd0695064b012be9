import { describe, expect, it } from 'vitest';
import { memoryStorage } from '../platform/storage';
import { DEVICE_ID_KEY, deviceShortId } from './deviceId';

describe('deviceShortId', () => {
  it('is drawn once and then stays the same', () => {
    const storage = memoryStorage();
    const first = deviceShortId(storage);
    expect(first).toMatch(/^SNC-[0-9A-F]{8}$/);
    expect(deviceShortId(storage)).toBe(first);
    expect(deviceShortId(storage, () => 'ffffffff')).toBe(first);
  });

  it.each(['', 'abc', '0123456g', '0123abcd', '0123ABCD9'])(
    'replaces a damaged stored value %o',
    (bad) => {
      const storage = memoryStorage({ [DEVICE_ID_KEY]: bad });
      expect(deviceShortId(storage, () => '00c0ffee')).toBe('SNC-00C0FFEE');
      expect(storage.get(DEVICE_ID_KEY)).toBe('00C0FFEE');
    },
  );
});
