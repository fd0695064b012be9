import { describe, expect, it } from 'vitest';
import { testSettings } from './testFixtures';
import type { DocumentDescription } from './types';
import { screenPageCount, screenPageRows } from './viewerPaging';

function list(rows: number, orientation: 'portrait' | 'landscape'): DocumentDescription {
  return {
    titre: 'État',
    dateDocument: '14/12/2026',
    structure: testSettings(),
    orientation,
    entetes: ['A'],
    lignes: Array.from({ length: rows }, (_, i) => [String(i)]),
    signable: true,
  };
}

describe('screen pagination', () => {
  it('cuts 40 portrait rows into 18, 18 and 4', () => {
    const d = list(40, 'portrait');
    expect(screenPageCount(d)).toBe(3);
    expect([0, 1, 2].map((p) => screenPageRows(d, p))).toEqual([
      [0, 18],
      [18, 36],
      [36, 40],
    ]);
  });

  it('cuts 40 landscape rows into four pages of at most 12', () => {
    const d = list(40, 'landscape');
    expect(screenPageCount(d)).toBe(4);
    expect(screenPageRows(d, 3)).toEqual([36, 40]);
    expect(screenPageRows(d, 9)).toEqual([36, 40]);
  });

  it('always has one page, and one only for sheets, sections and certificates', () => {
    expect(screenPageCount(list(0, 'portrait'))).toBe(1);
    const sheet = {
      ...list(40, 'portrait'),
      pairesFiche: [{ libelle: 'a', valeur: 'b', estMontant: false, pleineLargeur: false }],
    };
    expect(screenPageCount(sheet)).toBe(1);
    expect(screenPageRows(sheet, 0)).toEqual([0, 40]);
    expect(
      screenPageCount({ ...list(40, 'portrait'), sections: [{ titre: 's', paragraphes: [] }] }),
    ).toBe(1);
    expect(screenPageCount(list(40, 'portrait'), true)).toBe(1);
  });
});
