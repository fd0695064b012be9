import { describe, expect, it } from 'vitest';
import { randomHex } from './random';

describe('randomHex', () => {
  it('gives two lower-case hexadecimal characters per byte, 16 bytes by default', () => {
    expect(randomHex()).toMatch(/^[0-9a-f]{32}$/);
    expect(randomHex(4)).toMatch(/^[0-9a-f]{8}$/);
  });

  it('does not repeat itself', () => {
    expect(new Set(Array.from({ length: 100 }, () => randomHex())).size).toBe(100);
  });
});
