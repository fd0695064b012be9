import { describe, expect, it } from 'vitest';
import { cssString, renderDocumentHtml } from './documentHtml';
import { escapeHtml } from './escapeHtml';
import { testSettings } from './testFixtures';
import type { DocumentDescription } from './types';

function doc(change: Partial<DocumentDescription> = {}): DocumentDescription {
  return {
    titre: 'Fiche',
    dateDocument: '14/12/2026',
    structure: testSettings(),
    entetes: [],
    lignes: [],
    signable: true,
    ...change,
  };
}

/** The visible text of a page, as a browser would render its text nodes. */
function textOf(html: string): string {
  return html
    .replace(/<style>[\s\S]*?<\/style>/, '')
    .replace(/<[^>]+>/g, ' ')
    .replace(/&lt;/g, '<')
    .replace(/&gt;/g, '>')
    .replace(/&quot;/g, '"')
    .replace(/&amp;/g, '&');
}

describe('escapeHtml', () => {
  it('escapes the four characters', () => {
    expect(escapeHtml('a & b < c > "d"')).toBe('a &amp; b &lt; c &gt; &quot;d&quot;');
  });
});

describe('renderDocumentHtml', () => {
  it('shows inserted text literally everywhere', () => {
    const evil = '<img src=x onerror="alert(1)"> & co';
    const html = renderDocumentHtml(
      doc({
        titre: evil,
        reference: evil,
        structure: testSettings({
          nomOrganisme: evil,
          mentionsDroite: evil,
          villeSignature: evil,
          signataireNom: evil,
        }),
        pairesFiche: [{ libelle: evil, valeur: evil, estMontant: true, pleineLargeur: true }],
        entetes: [evil],
        lignes: [[evil]],
        ligneTotaux: [evil],
        sections: [
          {
            titre: evil,
            paragraphes: [evil],
            points: [evil],
            tableau: { entetes: [evil], lignes: [[evil]] },
          },
        ],
        mentionSommeEnLettres: evil,
      }),
    );
    expect(html).not.toContain('<img src=x');
    expect(html).not.toContain('"alert');
    const occurrences = textOf(html).split(evil).length - 1;
    expect(occurrences).toBeGreaterThanOrEqual(15);
  });

  it('writes inserted text into the page rules as harmless CSS strings', () => {
    expect(cssString('a"b\\c</style>\nd')).toBe('"a\\22 b\\5C c\\3C /style\\3E \\A d"');
    const html = renderDocumentHtml(
      doc({ structure: testSettings({ nomOrganisme: 'Église "Béthel"</style><script>' }) }),
    );
    expect(html.match(/<\/style>/g)).toHaveLength(1);
    expect(html).not.toContain('<script>');
  });

  it('numbers every printed page over the real count, and heads the pages after the first', () => {
    const html = renderDocumentHtml(doc({ reference: 'FID-7' }));
    expect(html).toContain(
      '@bottom-right { content: "A4 Portrait · Page " counter(page) " sur " counter(pages);',
    );
    expect(html).toContain('@top-left { content: "Église Béthel";');
    expect(html).toContain('@top-right { content: "Réf. : FID-7 · Date : 14/12/2026";');
    expect(html).toMatch(
      /@page :first \{ @top-left \{ content: none; \} @top-right \{ content: none; \} \}/,
    );
    expect(html).not.toContain('Page 1 sur 1');
  });

  it('draws a minimal page: stripe, header, title and footer', () => {
    const html = renderDocumentHtml(doc({ signable: false }));
    expect(html).toContain('<html lang="fr">');
    expect(html).toContain('size: A4 portrait; margin: 12mm;');
    expect(html).toContain('class="stripe"');
    expect(html).toContain('<h1>Fiche</h1>');
    expect(html).toContain('Date : 14/12/2026');
    expect(html).toContain('"A4 Portrait · Page " counter(page)');
    expect(html).not.toContain('<table');
    expect(html).not.toContain('class="sign"');
    expect(html).not.toContain('Réf. :');
  });

  it('aligns and pads cells from their own alignment, the column, then the defaults', () => {
    const html = renderDocumentHtml(
      doc({
        orientation: 'landscape',
        entetes: ['A', 'B'],
        alignementsEntetes: [{ h: 'center', pad: 'confort' }, {}],
        alignements: ['right', 'center'],
        alignementsCellules: [[{ h: 'left', v: 'top' }]],
        lignes: [['1', '2']],
        ligneTotaux: ['T', ''],
        densiteTableau: 'compact',
      }),
    );
    expect(html).toContain('size: A4 landscape; margin: 10mm;');
    expect(html).toContain(
      '<th style="text-align:center;vertical-align:middle;padding:14px 16px">A</th>',
    );
    expect(html).toContain(
      '<th style="text-align:center;vertical-align:middle;padding:6px 9px">B</th>',
    );
    expect(html).toContain('<td style="text-align:left;vertical-align:top;padding:6px 9px">1</td>');
    expect(html).toContain(
      '<tr class="tot"><td style="text-align:right;vertical-align:middle;padding:6px 9px"><strong>T</strong>',
    );
    expect(html).toContain('"A4 Paysage · Page " counter(page)');
  });

  it('shows the signature placeholder unless an image is stored and allowed', () => {
    const png = 'data:image/png;base64,AAAA';
    const placeholder = renderDocumentHtml(
      doc({
        structure: testSettings({
          villeSignature: ' ',
          signatureDataUrl: png,
          apposerSignature: false,
        }),
      }),
    );
    expect(placeholder).toContain('Fait à ________, le 14/12/2026');
    expect(placeholder).toContain('Signature et cachet');
    expect(placeholder).not.toContain(png);
    const signed = renderDocumentHtml(
      doc({
        structure: testSettings({
          signatureDataUrl: png,
          apposerSignature: true,
          signataireTitre: 'Pasteur',
          signataireNom: 'Jean',
        }),
      }),
    );
    expect(signed).toContain(`src="${png}"`);
    expect(signed).toContain('Signature importée');
    expect(signed).toContain('Pasteur Jean');
    expect(signed).not.toContain('Signature et cachet');
  });

  it('writes the amount box with its lead and final stop', () => {
    const html = renderDocumentHtml(doc({ mentionSommeEnLettres: 'Mille francs CFA' }));
    expect(html).toContain(
      '<strong>Arrêté le présent document à la somme de :</strong> Mille francs CFA.</div>',
    );
  });
});
