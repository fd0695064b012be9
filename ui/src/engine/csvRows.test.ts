import { describe, expect, it } from 'vitest';
import { guessSeparator, readCsvRows, readCsvRowsWithLines, withoutByteOrderMark } from './csvRows';

describe('guessSeparator', () => {
  it.each([
    ['a;b\r\n1;2', ';'],
    ['\n  \na;b', ';'],
    ['a,b\n1;2', ','],
    ['a\nb;c', ','],
    ['', ','],
  ])('%j → %j', (text, expected) => {
    expect(guessSeparator(text)).toBe(expected);
  });
});

describe('readCsvRows', () => {
  it.each([
    [
      'LF and CRLF lines',
      'a;b\n1;2\r\n3;4',
      [
        ['a', 'b'],
        ['1', '2'],
        ['3', '4'],
      ],
    ],
    [
      'blank lines dropped',
      'a;b\n\n   \r\n1;2\n',
      [
        ['a', 'b'],
        ['1', '2'],
      ],
    ],
    [
      'cells trimmed',
      '  a ; b  \n 1 ;2',
      [
        ['a', 'b'],
        ['1', '2'],
      ],
    ],
    ['empty cells kept', ';x;\n', [['', 'x', '']]],
    ['quoted separator', '"a;b";c', [['a;b', 'c']]],
    ['doubled quote', '"il a dit ""amen""";x', [['il a dit "amen"', 'x']]],
    ['quote inside a cell is a character', 'ab"c;d"e;f', [['ab"c', 'd"e', 'f']]],
    [
      'inch marks typed by hand stay on their lines',
      'Désignation;Qté\nEnceinte 15" noire;2\nÉcran 24" Samsung;1\nCâble;3',
      [
        ['Désignation', 'Qté'],
        ['Enceinte 15" noire', '2'],
        ['Écran 24" Samsung', '1'],
        ['Câble', '3'],
      ],
    ],
    [
      'a lone inch mark keeps the separator after it',
      'Enceinte 15" noire;2',
      [['Enceinte 15" noire', '2']],
    ],
    ['quote after blanks opens the cell', 'a;  "b;c"  ;d', [['a', 'b;c', 'd']]],
    ['text after a closing quote', '"a;b" c"d;e', [['a;b c"d', 'e']]],
    [
      'spreadsheet-quoted inch mark',
      '"Enceinte 15"" noire";2\n"Écran 24"" Samsung";1',
      [
        ['Enceinte 15" noire', '2'],
        ['Écran 24" Samsung', '1'],
      ],
    ],
    [
      'quoted LF kept',
      '"ligne 1\nligne 2";x\ny;z',
      [
        ['ligne 1\nligne 2', 'x'],
        ['y', 'z'],
      ],
    ],
    [
      'quoted CRLF kept',
      '"l1\r\nl2";x\r\ny;z',
      [
        ['l1\r\nl2', 'x'],
        ['y', 'z'],
      ],
    ],
    ['blank line inside quotes', '"l1\n\nl2"\nz', [['l1\n\nl2'], ['z']]],
    ['quoted empty cell', '""\n', [['']]],
    ['other separator is text', 'a,b;c', [['a,b', 'c']]],
    [
      'unclosed quote read line by line',
      'a;b\n1;"oups\n2;3\n4;5',
      [
        ['a', 'b'],
        ['1', 'oups'],
        ['2', '3'],
        ['4', '5'],
      ],
    ],
    ['empty text', '', []],
  ])('%s', (_name, text, expected) => {
    expect(readCsvRows(text, ';')).toEqual(expected);
  });

  it('reads comma files', () => {
    expect(readCsvRows('a,"b,c"\n1,2', ',')).toEqual([
      ['a', 'b,c'],
      ['1', '2'],
    ]);
  });

  it('drops only a leading byte-order mark', () => {
    expect(withoutByteOrderMark('\uFEFFa;b')).toBe('a;b');
    expect(withoutByteOrderMark('a\uFEFF')).toBe('a\uFEFF');
  });
});

describe('readCsvRowsWithLines', () => {
  it('numbers each row by the line of the file where it starts', () => {
    const text = 'Nom;Notes\r\nAwa;"Deux\r\nlignes"\r\n\r\nPaul;x\n"Jean;non fermé\nLuc;y';
    expect(readCsvRowsWithLines(text, ';').map((r) => [r.ligne, r.cellules[0]])).toEqual([
      [1, 'Nom'],
      [2, 'Awa'],
      [5, 'Paul'],
      [6, 'Jean;non fermé'],
      [7, 'Luc'],
    ]);
  });
});
