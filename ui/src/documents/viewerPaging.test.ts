import { describe, expect, it } from 'vitest';
import { fullWidthCut } from './pdfFieldBoxes';
import { testSettings } from './testFixtures';
import type { DocumentDescription } from './types';
import { screenPages } from './viewerPaging';

function list(rows: number): DocumentDescription {
  return {
    titre: 'État',
    dateDocument: '14/12/2026',
    structure: testSettings(),
    entetes: ['A'],
    lignes: Array.from({ length: rows }, (_, i) => [String(i)]),
    ligneTotaux: ['TOTAL'],
    mentionSommeEnLettres: 'Mille francs CFA',
    signable: true,
  };
}

/** A plan as the laid-out PDF gives it: the page on which each part begins. */
function plan(pageCount: number, pageOf: Record<string, number>, kept = false) {
  return { pageCount, pageOf, closingKeptWithContent: kept };
}

describe('screenPages', () => {
  it('shows the whole document on one page until the PDF is laid out', () => {
    const [page, ...others] = screenPages(list(40), null);
    expect(others).toEqual([]);
    expect(page).toMatchObject({ rows: [0, 40], totals: true, amount: true, signature: true });
  });

  it('cuts the rows where the PDF cuts them, closing parts on their own page', () => {
    const pageOf: Record<string, number> = { totaux: 2, somme: 3, signature: 3 };
    for (let r = 0; r < 40; r++) pageOf[`ligne-${r}`] = r < 22 ? 1 : 2;
    const pages = screenPages(list(40), plan(3, pageOf));
    expect(pages.map((p) => p.rows)).toEqual([
      [0, 22],
      [22, 40],
      [0, 0],
    ]);
    expect(pages.map((p) => [p.totals, p.amount, p.signature])).toEqual([
      [false, false, false],
      [true, false, false],
      [false, true, true],
    ]);
  });

  it('puts a row the PDF did not place with the row before it', () => {
    const pages = screenPages(list(3), plan(2, { 'ligne-0': 1, 'ligne-2': 2 }));
    expect(pages.map((p) => p.rows)).toEqual([
      [0, 2],
      [2, 3],
    ]);
  });

  it('shows a cut note as its head, then its last lines on the closing page', () => {
    const note = 'Visite pastorale et prière pour la famille. '.repeat(60).trim();
    const d: DocumentDescription = {
      ...list(0),
      entetes: [],
      pairesFiche: [
        { libelle: 'Nom', valeur: 'Jean', estMontant: false, pleineLargeur: false },
        { libelle: 'Notes', valeur: note, estMontant: false, pleineLargeur: true },
      ],
    };
    const pages = screenPages(
      d,
      plan(2, { 'case-0': 1, 'case-1': 1, 'case-1-suite': 2, somme: 2, signature: 2 }, true),
    );
    const cut = fullWidthCut(note, 539)!;
    expect(pages[0].boxes).toEqual([
      { index: 0, text: 'Jean', continued: false },
      { index: 1, text: cut.head, continued: false },
    ]);
    expect(pages[1].boxes).toEqual([{ index: 1, text: cut.tail, continued: true }]);
    expect(pages[1].signature).toBe(true);
  });
});
