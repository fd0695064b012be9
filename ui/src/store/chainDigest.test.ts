import { describe, expect, it } from 'vitest';
import { digestMatches, joinedDigestMatches } from './chainDigest';
import { sha256Hex } from './sha256';

const texts = [
  '',
  'abc',
  ...Array.from({ length: 140 }, (_, n) => 'x'.repeat(n)),
  'Église Béthel — « Téléphone » : reçu n° 12',
  '😀 Deux cœurs',
  'a\ud800b', // a lone surrogate
  'é'.repeat(3000),
];

describe('digestMatches', () => {
  it('agrees with sha256Hex on texts of every padding length, accents and long texts', () => {
    for (const text of texts) {
      const hex = sha256Hex(text);
      expect(digestMatches(text, hex), text.slice(0, 20)).toBe(true);
      const other = hex.slice(0, 63) + (hex[63] === '0' ? '1' : '0');
      expect(digestMatches(text, other)).toBe(false);
    }
  });

  it('knows the digest of "abc"', () => {
    const abc = 'ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad';
    expect(digestMatches('abc', abc)).toBe(true);
  });

  it.each([
    ['upper-case digits', (hex: string) => hex.toUpperCase()],
    ['one digit short', (hex: string) => hex.slice(1)],
    ['a digit that is not hexadecimal', (hex: string) => `g${hex.slice(1)}`],
    ['not a text', () => 42],
  ])('refuses %s', (_, change) => {
    expect(digestMatches('abc', change(sha256Hex('abc')))).toBe(false);
  });
});

describe('joinedDigestMatches', () => {
  it.each([
    [
      'texts',
      ['0'.repeat(64), '2026-12-14T08:00:00.000Z', 'pasteur', 'CREATION', 'x:1', 'version=1'],
    ],
    ['accents and signs', ['a', 'Église « Béthel »', '😀', 'é'.repeat(70), '', 'fin']],
    ['values that are not texts', [null, undefined, 42, true, { a: 1 }, ['b', 'c']]],
    ['one part', ['seul']],
  ])('agrees with the joined text: %s', (_, parts) => {
    const hex = sha256Hex(parts.join('|'));
    expect(joinedDigestMatches(parts, hex)).toBe(true);
    expect(joinedDigestMatches([...parts, ''], hex)).toBe(false);
  });
});
