import { describe, expect, it } from 'vitest';
import { guardFormula, unguardFormula } from './csvFormulaGuard';

describe('guardFormula and unguardFormula', () => {
  it.each([
    ['=HYPERLINK("http://x";"y")', '\'=HYPERLINK("http://x";"y")'],
    ['+242 05 000 11 22', "'+242 05 000 11 22"],
    ['- Visite à domicile', "'- Visite à domicile"],
    ['@SUM(A1)', "'@SUM(A1)"],
    ['\tcmd', "'\tcmd"],
    ['\rcmd', "'\rcmd"],
    ["'=déjà protégé", "''=déjà protégé"],
    ["''-x", "'''-x"],
    ['Awa Diallo', 'Awa Diallo'],
    ["'citation'", "'citation'"],
    ['a=b', 'a=b'],
    [' =x', ' =x'],
    ['', ''],
  ])('%j is exported as %j and imported back', (text, exported) => {
    expect(guardFormula(text)).toBe(exported);
    expect(unguardFormula(exported)).toBe(text);
  });

  it.each([
    ["'=1+1", '=1+1'],
    ["'abc", "'abc"],
    ["'", "'"],
    ['=1+1', '=1+1'],
  ])('a hand-typed cell %j imports as %j', (cell, text) => {
    expect(unguardFormula(cell)).toBe(text);
  });
});
