import { describe, expect, it } from 'vitest';
import { compareVersions } from './versions';

describe('compareVersions', () => {
  it.each([
    ['2.1.0', '2.1', 0],
    ['v2.10.0', '2.9.9', 1],
    ['2.1.0.5', '2.1.0', 0],
    ['2.1.0', '2.1.1', -1],
    ['V3', '2.99.99', 1],
    ['', '0.0.0', 0],
    ['', '0.0.1', -1],
    ['v', '0', 0],
    ['2.x.1', '2.0.1', 0],
    ['2.1rc.0', '2.1.0', 0],
    ['10.0.0', '9.0.0', 1],
    ['2.1.0-beta', '2.1.0', 0],
    ['vv2.0.0', '0.0.0', 0],
  ])('%s against %s gives %s', (a, b, expected) => {
    expect(compareVersions(a, b)).toBe(expected);
    expect(compareVersions(b, a)).toBe(expected === 0 ? 0 : -expected);
  });
});
