import { describe, expect, it } from 'vitest';
import { buildPageDescription } from './pageDescription';
import type { Content } from './pdfLayout';
import { testSettings } from './testFixtures';
import type { DocumentDescription } from './types';

function doc(change: Partial<DocumentDescription> = {}): DocumentDescription {
  return {
    titre: 'Opération caisse',
    dateDocument: '14/12/2026',
    structure: testSettings(),
    entetes: [],
    lignes: [],
    signable: true,
    ...change,
  };
}

/** Every text of a block tree, in order. */
function texts(node: unknown): string[] {
  if (typeof node === 'string') return [node];
  if (Array.isArray(node)) return node.flatMap(texts);
  if (node && typeof node === 'object') {
    const o = node as Record<string, unknown>;
    if (typeof o.text === 'string') return [o.text];
    return ['text', 'stack', 'columns', 'table', 'body', 'ul'].flatMap((k) =>
      k in o ? texts(o[k]) : [],
    );
  }
  return [];
}

describe('buildPageDescription', () => {
  it('sets the page, the styles and the running footer', () => {
    const page = buildPageDescription(doc({ orientation: 'landscape' }));
    expect(page.pageOrientation).toBe('landscape');
    expect(page.pageMargins).toEqual([28, 28, 28, 42]);
    expect(page.defaultStyle).toMatchObject({ font: 'Roboto', fontSize: 8.5 });
    expect(texts(page.footer(3, 3))).toEqual(['', 'A4 Paysage · Page 3 sur 3']);
    expect(buildPageDescription(doc()).defaultStyle.fontSize).toBe(9);
  });

  it('draws the stripe over the usable width, 74 % blue', () => {
    const [stripe] = buildPageDescription(doc()).content;
    expect(stripe.canvas).toMatchObject([
      { x: 0, w: 399, color: '#1D3F91' },
      { x: 399, w: 140, color: '#E8A808' },
    ]);
  });

  it('puts the header texts, the capitalised title and the subtitle in order', () => {
    const page = buildPageDescription(
      doc({
        reference: 'CAI-1',
        sousTitre: 'Sous-titre',
        structure: testSettings({ niveaux: ['Paroisse Nord', ''], mentionsDroite: 'Congo' }),
      }),
    );
    const all = texts(page.content);
    expect(all.slice(0, 5)).toEqual([
      'Église Béthel\nParoisse Nord',
      '',
      'Congo\nRéf. : CAI-1\nDate : 14/12/2026',
      'OPÉRATION CAISSE',
      'Sous-titre',
    ]);
    expect(all).toContain('Signature et cachet');
    expect(all).toContain('Fait à Brazzaville, le 14/12/2026');
  });

  it('rows field boxes by two in portrait, full-width boxes alone, incomplete rows padded', () => {
    const box = (libelle: string, pleineLargeur = false) => ({
      libelle,
      valeur: 'v',
      estMontant: false,
      pleineLargeur,
    });
    const page = buildPageDescription(
      doc({
        signable: false,
        pairesFiche: [box('a'), box('long', true), box('b'), box('c'), box('d')],
      }),
    );
    const blocks = page.content.slice(4);
    expect(blocks.map((b) => ('columns' in b ? (b.columns as Content[]).length : 'full'))).toEqual([
      2,
      'full',
      2,
      2,
    ]);
    expect(texts(blocks[0])).toEqual(['A', 'v', '']);
    expect(texts(blocks[3])).toEqual(['D', 'v', '']);
  });

  it('builds the table with repeated header, unsplit rows, zebra, totals and alignments', () => {
    const page = buildPageDescription(
      doc({
        entetes: ['Réf', 'Montant'],
        lignes: [
          ['1', '10'],
          ['2', '20'],
        ],
        ligneTotaux: ['TOTAL (2)', '30'],
        alignements: ['left', 'right'],
        alignementsCellules: [[{ h: 'center', v: 'top', pad: 'compact' }]],
        densiteTableau: 'confort',
        signable: false,
      }),
    );
    const table = page.content.find((b) => 'table' in b)!;
    const t = table.table as {
      headerRows: number;
      dontBreakRows: boolean;
      widths: string[];
      body: Content[][];
    };
    expect(t.headerRows).toBe(1);
    expect(t.dontBreakRows).toBe(true);
    expect(t.widths).toEqual(['*', '*']);
    expect(t.body[0][1]).toMatchObject({
      text: 'Montant',
      bold: true,
      alignment: 'right',
      fillColor: '#1D3F91',
    });
    expect(t.body[1][0]).toMatchObject({ alignment: 'center', margin: [0, 0, 0, 3] });
    expect(t.body[1][1].fillColor).toBeUndefined();
    expect(t.body[2][0]).toMatchObject({ fillColor: '#F8FAFC', alignment: 'left' });
    expect(t.body[3][1]).toMatchObject({
      text: '30',
      bold: true,
      fillColor: '#E4E7EC',
      alignment: 'right',
    });
    expect(table.fontSize).toBe(9);
    const layout = table.layout as Record<string, (i: number, node?: unknown) => unknown>;
    const node = { table: { body: t.body } };
    expect([0, 1, 2, 4].map((i) => layout.hLineWidth(i, node))).toEqual([0.9, 0.9, 0.65, 0.9]);
    expect(layout.paddingLeft(0)).toBe(7);
    expect(layout.paddingTop(0)).toBe(7.2);
  });

  it('writes the amount in words with its lead and full stop', () => {
    const page = buildPageDescription(
      doc({ mentionSommeEnLettres: 'Mille francs CFA', signable: false }),
    );
    expect(texts(page.content.at(-1))).toEqual([
      'Arrêté le présent document à la somme de : ',
      'Mille francs CFA.',
    ]);
  });

  it('shows stored images only when their flags allow', () => {
    const png = 'data:image/png;base64,AAAA';
    const page = buildPageDescription(
      doc({
        structure: testSettings({
          logoDataUrl: png,
          afficherLogo: true,
          signatureDataUrl: png,
          apposerSignature: true,
          cachetDataUrl: png,
          apposerCachet: false,
          signataireNom: 'Jean',
        }),
      }),
    );
    const json = JSON.stringify(page.content);
    expect(json.split(png).length - 1).toBe(2);
    expect(texts(page.content)).toContain('Signature importée');
    expect(texts(page.content).at(-1)).toBe('Jean');
  });
});
