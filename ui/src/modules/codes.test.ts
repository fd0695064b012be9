import { describe, expect, it } from 'vitest';
import { codeParts, nextCode } from './codes';

describe('nextCode', () => {
  it.each([
    ['no code held', [], 'REC-2026-0001'],
    [
      'one more than the highest',
      ['REC-2026-0003', 'REC-2026-0009', 'REC-2026-0004'],
      'REC-2026-0010',
    ],
    ['past four digits', ['REC-2026-9999'], 'REC-2026-10000'],
    ['by number, not by text', ['REC-2026-10000', 'REC-2026-9999'], 'REC-2026-10001'],
    ['fewer digits counted by value', ['REC-2026-007'], 'REC-2026-0008'],
    [
      'other years, prefixes and texts ignored',
      ['REC-2025-0900', 'RECU-2026-0050', 'REC-26-0004', 'REC-2026-00x1', 'REC-SNC-201', 7, null],
      'REC-2026-0001',
    ],
  ])('%s', (_, held, expected) => {
    expect(nextCode('REC', 2026, held)).toBe(expected);
  });

  it('reads the year and number of a code of its prefix only', () => {
    expect(codeParts('CAI-2027-0012', 'CAI')).toEqual({ year: 2027, n: 12 });
    expect(codeParts('CAI-2027-0012 ', 'CAI')).toBeNull();
    expect(codeParts('CAISSE-2027-0012', 'CAI')).toBeNull();
    expect(codeParts(12, 'CAI')).toBeNull();
  });
});
