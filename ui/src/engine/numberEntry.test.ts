import { describe, expect, it } from 'vitest';
import { readEnteredNumber } from './numberEntry';

describe('readEnteredNumber', () => {
  // [text, whole (amounts, counts), fractional ("decimal" fields)]
  it.each([
    // blanks group thousands, whatever kind of blank
    ['1500', 1500, 1500],
    ['1 500', 1500, 1500],
    ['1\u00A0500', 1500, 1500],
    ['1\u202F500', 1500, 1500],
    ['1 500 000', 1_500_000, 1_500_000],
    ['1\u00A0500\u00A0000', 1_500_000, 1_500_000],
    // one comma is the decimal mark: amounts round like their display, halves up
    ['1500,50', 1501, 1500.5],
    ['1500,5', 1501, 1500.5],
    ['1500,49', 1500, 1500.49],
    ['1 500,75', 1501, 1500.75],
    ['1,5', 2, 1.5],
    ['1,500', 2, 1.5],
    ['0,4', 0, 0.4],
    [',5', 1, 0.5],
    ['-1,5', -1, -1.5],
    ['-2,5', -2, -2.5],
    ['-0,4', 0, -0.4],
    // a single dot: thousands when it can be ("1.500"), otherwise the decimal mark
    ['1.500', 1500, 1.5],
    ['12.500', 12500, 12.5],
    ['999.999', 999_999, 999.999],
    ['1.50', 2, 1.5],
    ['1.5', 2, 1.5],
    ['1500.4', 1500, 1500.4],
    ['1234.567', 1235, 1234.567],
    ['0.125', 0, 0.125],
    ['1.5000', 2, 1.5],
    ['12500.5', 12501, 12500.5],
    // a separator that appears several times groups thousands
    ['1.500.000', 1_500_000, 1_500_000],
    ['1,500,000', 1_500_000, 1_500_000],
    ['1.2.3', null, null],
    ['1,5,0', null, null],
    ['1.500.00', null, null],
    ['0.500.000', null, null],
    // both separators: the last one is the decimal mark
    ['1.500,50', 1501, 1500.5],
    ['1.500,00', 1500, 1500],
    ['1.500.000,25', 1_500_000, 1_500_000.25],
    ['1,500.50', 1501, 1500.5],
    ['1.5,3', null, null],
    ['1,500.000,5', null, null],
    ['1.500,000.5', null, null],
    // a separator still waiting for its digits is ignored
    ['1500,', 1500, 1500],
    ['1500.', 1500, 1500],
    ['1.500.', 1500, 1500],
    ['1,500,', 1500, 1500],
    ['1.500,', 1500, 1500],
    ['1..', null, null],
    // signs
    ['-300', -300, -300],
    ['+300', 300, 300],
    ['-0', 0, 0],
    ['1-2', null, null],
    ['--5', null, null],
    // our own export writes very large or small numbers with an exponent
    ['1e+21', 1e21, 1e21],
    ['2.5e-7', 0, 2.5e-7],
    // nothing readable
    ['', null, null],
    ['   ', null, null],
    ['-', null, null],
    ['.', null, null],
    [',', null, null],
    ['-,', null, null],
    ['12a5', null, null],
    ['beaucoup', null, null],
    ['Infinity', null, null],
    ['0x10', null, null],
    ['9'.repeat(400), null, null],
  ])('%j reads as %s (whole) and %s (fractional)', (text, whole, fractional) => {
    expect(readEnteredNumber(text, 'whole')).toBe(whole);
    expect(readEnteredNumber(text, 'fractional')).toBe(fractional);
  });
});
