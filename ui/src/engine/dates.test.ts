import { describe, expect, it } from 'vitest';
import {
  checkDateWhileTyping,
  dateSortKey,
  isoToDisplayDate,
  maskDateInput,
  segmentForCaret,
  todayText,
  validateDate,
  typeOverDate,
} from './dates';

const FORMAT = 'Format attendu : JJ/MM/AAAA (ex. 20/11/2026).';
const MOIS = 'Le mois doit être compris entre 01 et 12.';
const ANNEE = "L'année doit être comprise entre 1900 et 2100.";
const JOUR = 'Le jour doit être compris entre 01 et 31.';
const OBLIGATOIRE = 'La date est obligatoire (format JJ/MM/AAAA).';
const inexistante = (t: string) => `La date ${t} n'existe pas dans le calendrier.`;

describe('validateDate', () => {
  it.each([
    ['20/11/2026', '2026-11-20'],
    [' 20/11/2026 ', '2026-11-20'],
    ['29/02/2028', '2028-02-29'],
    ['29/02/2000', '2000-02-29'],
    ['31/12/2100', '2100-12-31'],
    ['01/01/1900', '1900-01-01'],
    ['31/01/2026', '2026-01-31'],
  ])('accepts %j as %s', (text, iso) => {
    expect(validateDate(text)).toEqual({ valide: true, iso });
  });

  it.each([
    ['', FORMAT],
    ['20-11-2026', FORMAT],
    ['2/11/2026', FORMAT],
    ['20/11/26', FORMAT],
    ['20/11/2026x', FORMAT],
    ['٢٠/١١/٢٠٢٦', FORMAT],
    ['20/13/2026', MOIS],
    ['20/00/2026', MOIS],
    ['15/13/1800', MOIS],
    ['01/01/1899', ANNEE],
    ['01/01/2101', ANNEE],
    ['31/04/2026', inexistante('31/04/2026')],
    ['29/02/2027', inexistante('29/02/2027')],
    ['29/02/1900', inexistante('29/02/1900')],
    ['00/01/2026', inexistante('00/01/2026')],
    ['32/01/2026', inexistante('32/01/2026')],
    [' 31/06/2026 ', inexistante('31/06/2026')],
  ])('rejects %j', (text, erreur) => {
    expect(validateDate(text)).toEqual({ valide: false, erreur });
  });
});

describe('isoToDisplayDate', () => {
  it.each([
    ['2026-11-20', '20/11/2026'],
    ['2026-11-20T10:15:00.000Z', '20/11/2026'],
    ['20/11/2026', '20/11/2026'],
    ['2026-1-20', '2026-1-20'],
    ['', ''],
    [' 2026-11-20', ' 2026-11-20'],
  ])('%j gives %j', (text, expected) => {
    expect(isoToDisplayDate(text)).toBe(expected);
  });
});

describe('todayText', () => {
  it('writes the local date zero-padded', () => {
    expect(todayText(new Date(2026, 0, 5, 23, 59))).toBe('05/01/2026');
    expect(todayText(new Date(2026, 10, 22, 0, 0))).toBe('22/11/2026');
  });
});

describe('maskDateInput', () => {
  it.each([
    ['', ''],
    ['2', '2'],
    ['20', '20'],
    ['201', '20/1'],
    ['2011', '20/11'],
    ['20112', '20/11/2'],
    ['20112026', '20/11/2026'],
    ['201120261234', '20/11/2026'],
    ['20-11-2026', '20/11/2026'],
    ['20/112026', '20/11/2026'],
    ['2011/', '20/11'],
    ['ab12cd', '12'],
    ['2026-11-20', '20/11/2026'],
    ['  2026-11-20T08:00  ', '20/11/2026'],
  ])('%j shows %j', (raw, expected) => {
    expect(maskDateInput(raw)).toBe(expected);
  });
});

describe('checkDateWhileTyping', () => {
  it.each([
    ['', true, { valide: false, erreur: OBLIGATOIRE }],
    ['   ', true, { valide: false, erreur: OBLIGATOIRE }],
    ['', false, { valide: true }],
    ['3', false, { valide: true }],
    ['32', false, { valide: false, erreur: JOUR }],
    ['00', false, { valide: false, erreur: JOUR }],
    ['00/01/2026', false, { valide: false, erreur: JOUR }],
    ['31/1', false, { valide: true }],
    ['31/13', false, { valide: false, erreur: MOIS }],
    ['31/00/2', false, { valide: false, erreur: MOIS }],
    ['31/04/202', false, { valide: true }],
    ['31/04/2026', false, { valide: false, erreur: inexistante('31/04/2026') }],
    ['20/11/1800', false, { valide: false, erreur: ANNEE }],
    ['20/11/2026', true, { valide: true }],
  ])('%j (required %s)', (text, required, expected) => {
    expect(checkDateWhileTyping(text, required)).toEqual(expected);
  });
});

describe('segmentForCaret', () => {
  it.each([
    [0, { debut: 0, fin: 2 }],
    [2, { debut: 0, fin: 2 }],
    [3, { debut: 3, fin: 5 }],
    [5, { debut: 3, fin: 5 }],
    [6, { debut: 6, fin: 10 }],
    [10, { debut: 6, fin: 10 }],
  ])('caret %i selects %j', (position, range) => {
    expect(segmentForCaret(position)).toEqual(range);
  });
});

describe('dateSortKey', () => {
  it.each([
    ['20/11/2026', '2026-11-20'],
    [' 05/01/2025 ', '2025-01-05'],
    ['31/02/2026', '2026-02-31'],
    ['à fixer', 'à fixer'],
    ['', ''],
  ])('%j sorts as %j', (text, key) => {
    expect(dateSortKey(text)).toBe(key);
  });

  it('orders display dates chronologically', () => {
    const dates = ['02/01/2026', '31/12/2025', '15/06/1999', '01/02/2026'];
    const sorted = [...dates].sort((a, b) => dateSortKey(a).localeCompare(dateSortKey(b)));
    expect(sorted).toEqual(['15/06/1999', '31/12/2025', '02/01/2026', '01/02/2026']);
  });
});

describe('typeOverDate', () => {
  it.each([
    [0, '5', '52/11/2026', 1],
    [1, '5', '25/11/2026', 3],
    [2, '0', '22/01/2026', 4],
    [4, '2', '22/12/2026', 6],
    [9, '7', '22/11/2027', 10],
  ])('caret %i, digit %s gives %s', (caret, digit, texte, curseur) => {
    expect(typeOverDate('22/11/2026', caret, digit)).toEqual({ texte, curseur });
  });

  it.each([
    ['22/11/2026', 10, '1'],
    ['22/11/20', 3, '1'],
    ['22/11/2026', 0, 'a'],
  ])('leaves %j at %i with %j to the ordinary typing', (text, caret, digit) => {
    expect(typeOverDate(text, caret, digit)).toBeNull();
  });
});
