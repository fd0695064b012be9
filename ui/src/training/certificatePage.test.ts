import { describe, expect, it } from 'vitest';
import type { Content } from '../documents/pdfLayout';
import { frenchSpacing as fr } from '../engine/typography';
import { moduleById } from '../modules/catalogue';
import { certificateData, diplomaData } from './certificate';
import { TITLE_FOOTER_MARGINS, TITLE_MARGINS, buildCertificatePage } from './certificatePage';

const IMAGES = {
  logo: 'data:image/png;base64,TE9HTw==',
  signature: 'data:image/png;base64,U0lH',
  cachet: 'data:image/png;base64,Q0FDSEVU',
};

const caisse = moduleById('module5')!;
const certificate = certificateData(
  caisse,
  {
    id: 'Awa::module5',
    apprenant_id: 'Awa',
    module_id: 'module5',
    etat: 'reussi',
    note: 16,
    date_reussite: '04/03/2026',
    date_delivrance: '04/03/2026',
    reference: 'CERT-SNC-MODULE5-0427',
  },
  'Awa Diallo',
  '20/03/2026',
);

type Block = Record<string, unknown> & { canvas?: Content[]; columns?: Content[] };

function parts(orientation: 'portrait' | 'landscape') {
  const page = buildCertificatePage(certificate, IMAGES, orientation);
  const [stripe, header, rule, title, awarded, learner, body, table, signature] =
    page.content as Block[];
  return { page, stripe, header, rule, title, awarded, learner, body, table, signature };
}

describe('buildCertificatePage geometry', () => {
  it.each([
    ['portrait', 523, 387],
    ['landscape', 770, 570],
  ] as const)('%s: stripe 8 high, blue over 74 %% of %i points', (orientation, width, blue) => {
    const { page, stripe } = parts(orientation);
    expect(page.pageOrientation).toBe(orientation);
    expect(page.pageMargins).toEqual([36, 32, 36, 40]);
    expect(page.defaultStyle).toEqual({ font: 'Roboto', fontSize: 10, color: '#111318' });
    expect(stripe.canvas).toEqual([
      { type: 'rect', x: 0, y: 0, w: blue, h: 8, color: '#1D3F91' },
      { type: 'rect', x: blue, y: 0, w: width - blue, h: 8, color: '#E8A808' },
    ]);
    expect(stripe.margin).toEqual([0, 0, 0, 14]);
  });

  it('fills the usable width with the page margins', () => {
    for (const [orientation, pageWidth] of [
      ['portrait', 595.28],
      ['landscape', 841.89],
    ] as const) {
      const width = pageWidth - TITLE_MARGINS[0] - TITLE_MARGINS[2];
      const { rule } = parts(orientation);
      const lines = rule.canvas as { x2: number }[];
      expect(Math.abs(lines[0].x2 - width)).toBeLessThan(1);
    }
  });

  it('heads with the brand, the logo fitted in 120 × 60 in a column of 130, and the dates', () => {
    const { header } = parts('portrait');
    const [left, centre, right] = header.columns as Block[];
    const brand = (left.stack as Block[]).map((b) => [b.text, b.fontSize]);
    expect(brand[0]).toEqual(['ORVANE', 16]);
    expect(brand[2]).toEqual([
      fr('WhatsApp officiel : +242\u00A006\u00A0000\u00A000\u00A000'),
      8.5,
    ]);
    expect(centre).toMatchObject({ width: 130, image: IMAGES.logo, fit: [120, 60] });
    expect((right.stack as Block[]).map((b) => b.text)).toEqual(
      ['Réf. : CERT-SNC-MODULE5-0427', 'Réussite : 04/03/2026', 'Délivré le : 04/03/2026'].map(fr),
    );
    expect(right.alignment).toBe('right');
    expect(header.margin).toEqual([0, 0, 0, 12]);
  });

  it('draws the double rule 3 points apart, then title, learner and body', () => {
    const { rule, title, awarded, learner, body } = parts('portrait');
    const [blue, gold] = rule.canvas as { y1: number; lineWidth: number; lineColor: string }[];
    expect([blue.lineWidth, blue.lineColor, gold.lineWidth, gold.lineColor]).toEqual([
      1.8,
      '#1D3F91',
      0.9,
      '#E8A808',
    ]);
    const gap = gold.y1 - gold.lineWidth / 2 - (blue.y1 + blue.lineWidth / 2);
    expect(gap).toBeCloseTo(3, 5);
    expect(rule.margin).toEqual([0, 0, 0, 20]);
    expect(title).toMatchObject({
      text: 'CERTIFICAT OFFICIEL DE RÉUSSITE DE MODULE',
      bold: true,
      fontSize: 17,
      alignment: 'center',
      margin: [0, 0, 0, 10],
    });
    expect(awarded).toMatchObject({ text: 'Décerné à', fontSize: 11, color: '#5A6070' });
    expect(learner).toMatchObject({ text: 'Awa Diallo', bold: true, fontSize: 20 });
    expect(body).toMatchObject({
      fontSize: 11.5,
      lineHeight: 1.5,
      margin: [20, 0, 20, 18],
      text: fr(
        "ORVANE certifie que Awa Diallo a réussi avec succès le module « Caisse, dépenses et solidarité » de la formation officielle à l'utilisation de ORVANE Sanctora, avec la note vérifiée de 16/20 (seuil requis : 14/20).",
      ),
    });
  });

  it.each(['portrait', 'landscape'] as const)(
    '%s: two equal columns that span the width less 20 on each side',
    (orientation) => {
      const { table } = parts(orientation);
      const width = orientation === 'portrait' ? 523 : 770;
      const widths = (table.table as { widths: number[] }).widths;
      expect(widths).toHaveLength(2);
      expect(widths[0]).toBeCloseTo(widths[1], 9);
      // Two columns with 8 of padding on each side, three lines of 0.75.
      expect(widths[0] + widths[1] + 4 * 8 + 3 * 0.75).toBeCloseTo(width - 40, 9);
      expect(table.margin).toEqual([20, 0, 20, 20]);
      const body = (
        table.table as { body: { text: string; bold?: boolean; fillColor?: string }[][] }
      ).body;
      expect(body.map((r) => [r[0].text, r[1].text])).toEqual([
        ['Application métier', 'ORVANE Sanctora (v2.1.0)'],
        ['Module validé', 'Caisse, dépenses et solidarité — Note 16/20'],
        ['Date de réussite / Date de délivrance', '04/03/2026 / 04/03/2026'],
      ]);
      expect(body.every((r) => r[0].bold && r[0].fillColor === '#F8FAFC')).toBe(true);
    },
  );

  it('signs in an unbreakable right column of 270 with the gold line from 20 to 250', () => {
    const { signature } = parts('portrait');
    expect(signature.unbreakable).toBe(true);
    const [, right] = signature.columns as Block[];
    expect(right.width).toBe(270);
    const stack = right.stack as Block[];
    expect(stack.slice(0, 3).map((b) => b.text)).toEqual([
      'Fait à Brazzaville, le 04/03/2026',
      'POUR ORVANE',
      'Le Manager',
    ]);
    const images = (stack[3].columns as Block[]).filter((c) => c.image);
    expect(images.map((c) => c.fit)).toEqual([
      [118, 76],
      [94, 94],
    ]);
    expect((stack[4].canvas as Block[])[0]).toMatchObject({ x1: 20, x2: 250, lineWidth: 1.2 });
    expect(stack[5]).toMatchObject({
      text: 'Direction générale ORVANE',
      bold: true,
      fontSize: 11.5,
    });
  });

  it('ends with the issuer and the reference in the footer', () => {
    const { page } = parts('portrait');
    const footer = page.footer!(1, 1) as Block;
    expect(footer.margin).toEqual(TITLE_FOOTER_MARGINS);
    expect(TITLE_FOOTER_MARGINS).toEqual([36, 8, 36, 14]);
    expect((footer.columns as Block[]).map((c) => c.text)).toEqual([
      "ORVANE — Logiciels de gestion 100\u00A0% hors ligne pour l'Afrique · +242\u00A006\u00A0000\u00A000\u00A000",
      'Réf. CERT-SNC-MODULE5-0427 · Page 1 sur 1',
    ]);
  });

  it('leaves missing issuer images out', () => {
    const page = buildCertificatePage(
      certificate,
      { logo: null, signature: null, cachet: null },
      'portrait',
    );
    expect(JSON.stringify(page.content)).not.toContain('"image"');
  });

  it('words the diploma as the whole course', () => {
    const diploma = diplomaData('Awa Diallo', '20/03/2026', 1_772_000_000_815);
    expect(diploma.reference).toBe('DIPL-SNC-0815');
    const page = buildCertificatePage(diploma, IMAGES, 'portrait');
    const text = JSON.stringify(page.content);
    expect(text).toContain('DIPLÔME OFFICIEL ORVANE DE FIN DE FORMATION');
    expect(text).toContain('Intégralité des 5 modules métier');
    expect(text).toContain('Parcours validé');
    expect(text).toContain(
      "a complété et réussi avec succès l'ensemble des 5 modules de la formation officielle à l'utilisation de l'application métier ORVANE Sanctora (v2.1.0).",
    );
  });
});
