import { describe, expect, it } from 'vitest';
import { field } from '../../modules/fields';
import type { FieldDefinition } from '../../modules/types';
import { fitsHalfColumn, fitsThirdColumn, isShortText } from './compatibility';

const text = (cle: string, court = false, auto?: () => string): FieldDefinition =>
  field(cle, 'Libellé', 'texte', true, court, auto ? { auto } : {});

describe('isShortText', () => {
  it.each([
    ['a long-text key wins over an automatic value', text('designation', true, () => 'x'), false],
    ['a long-text key inside a longer key', text('code_fournisseur', true), false],
    ['an automatic value', text('libre', false, () => 'x'), true],
    ['a key starting with a short prefix', text('quartier_residence'), true],
    ['a key starting with "lot"', text('lot_numero_interne'), true],
    ['a key containing "tel"', text('contact_tel'), true],
    ['a key containing "code"', text('postal_code'), true],
    ['otherwise the court flag (true)', text('surnom', true), true],
    ['otherwise the court flag (false)', text('surnom', false), false],
    ['never a reference', field('code_fidele', 'R', 'reference', true, true), false],
    ['never a text area', field('code_note', 'N', 'textarea', false, true), false],
  ])('%s', (_case, f, expected) => {
    expect(isShortText(f)).toBe(expected);
  });
});

describe('fitsHalfColumn', () => {
  const select = (cle: string, options: string[]) =>
    field(cle, 'Choix', 'select', true, true, { options });
  it.each([
    ['a date of 9.6 em', field('d', 'D', 'date', true, true), 9.6, true],
    ['a date wider than 9.6 em', field('d', 'D', 'date', true, true), 9.61, false],
    ['an amount', field('m', 'M', 'montant', true, true), 5, true],
    ['a status', field('s', 'S', 'statut', true, true), 5, true],
    ['a computed value', field('c', 'C', 'calcule', false, true), 5, true],
    ['a select with options up to 24 characters', select('genre', ['x'.repeat(24)]), 5, true],
    ['a select with a longer option', select('genre', ['x'.repeat(25)]), 5, false],
    ['a select without options', select('genre', []), 5, true],
    ['a country select', select('pays_origine', ['Congo']), 5, false],
    ['a contract-type select', select('type_contrat', ['CDI']), 5, false],
    ['a short text', text('telephone'), 5, true],
    ['a long text', text('nom_complet', true), 5, false],
    ['a reference', field('code_fidele', 'R', 'reference', true, true), 5, false],
    ['a text area', field('notes', 'N', 'textarea', false, true), 5, false],
  ])('%s', (_case, f, width, expected) => {
    expect(fitsHalfColumn(f, width)).toBe(expected);
  });
});

describe('fitsThirdColumn', () => {
  it.each([
    ['a narrow integer', 'entier', 6.8, true, true],
    ['a wider integer', 'entier', 6.81, true, false],
    ['a narrow amount', 'montant', 4, true, true],
    ['a narrow decimal', 'decimal', 4, true, true],
    ['a narrow computed value', 'calcule', 4, true, true],
    ['a narrow date', 'date', 4, true, false],
    ['a number that does not fit half a row', 'entier', 4, false, false],
  ] as const)('%s', (_case, type, width, half, expected) => {
    expect(fitsThirdColumn(field('x', 'X', type, true, true), width, half)).toBe(expected);
  });
});
