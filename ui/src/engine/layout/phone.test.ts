import { describe, expect, it } from 'vitest';
import { field } from '../../modules/fields';
import type { FieldType } from '../../modules/types';
import { phoneColumns } from './phone';

/**
 * A field with its two flags: "T" fits a third (and a half), "H" fits a half only,
 * "F" fits neither.
 */
function spec(cle: string, fit: 'T' | 'H' | 'F', type: FieldType = 'entier') {
  return {
    field: field(cle, cle, type, true, true),
    fit: { compatibleDemiColonne: fit !== 'F', compatibleTiersColonne: fit === 'T' },
  };
}

function columns(specs: ReturnType<typeof spec>[]) {
  return phoneColumns(
    specs.map((s) => s.field),
    specs.map((s) => s.fit),
  );
}

describe('phoneColumns', () => {
  it.each([
    ['pairs half-width fields', [spec('a', 'H'), spec('b', 'H')], ['half', 'half']],
    [
      'leaves an odd half-width field full',
      [spec('a', 'H'), spec('b', 'H'), spec('c', 'H')],
      ['half', 'half', 'full'],
    ],
    [
      'breaks a pair on a wide field',
      [spec('a', 'H'), spec('b', 'F'), spec('c', 'H'), spec('d', 'H')],
      ['full', 'full', 'half', 'half'],
    ],
    [
      'groups three narrow numbers of one type',
      [spec('a', 'T'), spec('b', 'T'), spec('c', 'T')],
      ['third', 'third', 'third'],
    ],
    [
      'groups percentages of different types',
      [
        spec('taux_pct', 'T', 'decimal'),
        spec('marge_pourcent', 'T', 'entier'),
        spec('remise_pct', 'T', 'calcule'),
      ],
      ['third', 'third', 'third'],
    ],
    [
      'groups parts of different types',
      [
        spec('part_a', 'T', 'montant'),
        spec('part_b', 'T', 'entier'),
        spec('part_c', 'T', 'decimal'),
      ],
      ['third', 'third', 'third'],
    ],
    [
      'groups categories of different types',
      [spec('effectif_cat_a', 'T', 'montant'), spec('x', 'T', 'entier'), spec('y', 'T', 'decimal')],
      ['third', 'third', 'third'],
    ],
    [
      'pairs unrelated narrow numbers instead',
      [spec('a', 'T', 'montant'), spec('b', 'T', 'entier'), spec('c', 'T', 'decimal')],
      ['half', 'half', 'full'],
    ],
    [
      'needs three fields that fit a third',
      [spec('a', 'T'), spec('b', 'T'), spec('c', 'H')],
      ['half', 'half', 'full'],
    ],
    [
      'looks for three only without a pending field',
      [spec('a', 'H'), spec('b', 'T'), spec('c', 'T'), spec('d', 'T')],
      ['half', 'half', 'half', 'half'],
    ],
    [
      'groups three after a wide field',
      [spec('a', 'F'), spec('b', 'T'), spec('c', 'T'), spec('d', 'T'), spec('e', 'H')],
      ['full', 'third', 'third', 'third', 'full'],
    ],
    ['needs three fields left', [spec('a', 'T'), spec('b', 'T')], ['half', 'half']],
    ['handles an empty form', [], []],
  ])('%s', (_case, specs, expected) => {
    expect(columns(specs)).toEqual(expected);
  });

  it('treats a field without flags as full width', () => {
    const champs = [field('a', 'A', 'date', true, true), field('b', 'B', 'date', true, true)];
    expect(phoneColumns(champs, [])).toEqual(['full', 'full']);
  });
});
