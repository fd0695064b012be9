import { describe, expect, it } from 'vitest';
import { base64FromBytes, bytesFromBase64, bytesFromBase64Url } from './base64';

describe('base64', () => {
  it('round-trips every byte value and large buffers', () => {
    const all = Uint8Array.from({ length: 256 }, (_, i) => i);
    expect(bytesFromBase64(base64FromBytes(all))).toEqual(all);
    const large = new Uint8Array(200_000).map((_, i) => (i * 31) % 256);
    expect(bytesFromBase64(base64FromBytes(large))).toEqual(large);
    expect(base64FromBytes(new TextEncoder().encode('Église'))).toBe('w4lnbGlzZQ==');
  });

  it('refuses text that is not Base64', () => {
    expect(() => bytesFromBase64('!!')).toThrow();
  });

  it('reads Base64url with or without padding', () => {
    const bytes = Uint8Array.from([0xfb, 0xff, 0xbf, 0x01]);
    expect(bytesFromBase64Url('-_-_AQ')).toEqual(bytes);
    expect(bytesFromBase64Url('-_-_AQ==')).toEqual(bytes);
    expect(bytesFromBase64Url('')).toEqual(new Uint8Array(0));
    for (const bad of ['+/+/AQ', 'A', 'AB!C', 'AQ===', 'A=Q']) {
      expect(bytesFromBase64Url(bad)).toBeNull();
    }
  });
});
