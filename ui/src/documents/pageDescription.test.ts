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
  it('sets the page, the styles, the running header and the running footer', () => {
    const page = buildPageDescription(doc({ orientation: 'landscape', reference: 'FID-7' }));
    expect(page.pageOrientation).toBe('landscape');
    // The top margin holds the header of the pages after the first; the first page's
    // content starts 28 from the top as before.
    expect(page.pageMargins).toEqual([28, 46, 28, 42]);
    expect(page.content[0].margin).toEqual([0, -18, 0, 10]);
    expect(page.header(1, 2)).toBeNull();
    expect(texts(page.header(2, 2))).toEqual(['Église Béthel', 'Réf. : FID-7 · Date : 14/12/2026']);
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
      widths: number[];
      body: Content[][];
    };
    expect(t.headerRows).toBe(1);
    expect(t.dontBreakRows).toBe(true);
    // Equal fixed widths: with the paddings (7 each side) and the three lines, the usable width.
    expect(t.widths[0]).toBe(t.widths[1]);
    expect(2 * t.widths[0] + 4 * 7 + 0.9 + 0.65 + 0.9).toBeCloseTo(539, 6);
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

  it('keeps the closing with the last two rows and the totals, under the header again', () => {
    const lignes = [
      ['1', '10'],
      ['2', '20'],
      ['3', '30'],
      ['4', '40'],
    ];
    const d = doc({ entetes: ['Réf', 'Montant'], lignes, ligneTotaux: ['TOTAL (4)', '100'] });
    const whole = buildPageDescription(d).content;
    const kept = buildPageDescription(d, { keepClosingWithContent: true }).content;
    const closing = kept.at(-1)!;
    expect(closing).toMatchObject({ unbreakable: true, id: 'cloture' });
    const [head] = kept.filter((b) => 'table' in b);
    expect(texts(head)).toEqual(['Réf', 'Montant', '1', '10', '2', '20']);
    const stack = closing.stack as Content[];
    expect(texts(stack[0])).toEqual(['Réf', 'Montant', '3', '30', '4', '40', 'TOTAL (4)', '100']);
    expect(texts(stack.slice(1))).toContain('Signature et cachet');
    // Laid out whole, the closing holds the signature only.
    expect(texts(whole.at(-1))).toContain('Fait à Brazzaville, le 14/12/2026');
    expect(texts(whole.at(-1))).not.toContain('TOTAL (4)');
  });

  it('cuts a long full-width box before its last lines, which go on in a "(suite)" box', () => {
    const note = 'Prière pour la famille et visite pastorale prévue. '.repeat(40).trim();
    const d = doc({
      pairesFiche: [
        { libelle: 'Nom', valeur: 'Jean', estMontant: false, pleineLargeur: false },
        { libelle: 'Notes pastorales', valeur: note, estMontant: false, pleineLargeur: true },
      ],
    });
    const kept = buildPageDescription(d, { keepClosingWithContent: true }).content;
    const closing = kept.at(-1)!;
    const [label, tail] = texts((closing.stack as Content[])[0]);
    expect(label).toBe('NOTES PASTORALES (SUITE)');
    const [, head] = texts(kept.at(-2));
    expect(`${head} ${tail}`).toBe(note);
    expect(tail.length).toBeLessThan(note.length / 4);
  });

  it('moves a short last row of boxes whole with the closing', () => {
    const box = { libelle: 'Nom', valeur: 'Jean', estMontant: false, pleineLargeur: false };
    const kept = buildPageDescription(doc({ pairesFiche: [box, box, box] }), {
      keepClosingWithContent: true,
    }).content;
    expect(texts((kept.at(-1)!.stack as Content[])[0])).toEqual(['NOM', 'Jean', '']);
    expect(texts(kept.at(-2))).toEqual(['NOM', 'Jean', 'NOM', 'Jean']);
  });
});
