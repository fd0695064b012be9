import { BLUE, GOLD } from '../documents/documentStyle';
import type { GeneratorPage } from '../documents/pdfGenerator';
import { boxLayout, equalColumnWidths, type Content } from '../documents/pdfLayout';
import type { Orientation } from '../documents/types';
import {
  issuer,
  issuerContactLine,
  titleBody,
  titleHeading,
  titleMetaLines,
  titleRows,
  titleSignature,
  type TitleData,
} from './certificate';

/** The issuer's images as data URLs (PNG); a missing one is simply not drawn. */
export interface IssuerImages {
  logo: string | null;
  signature: string | null;
  cachet: string | null;
}

/** Page margins of a title (left, top, right, bottom) and its usable width, in points. */
export const TITLE_MARGINS: [number, number, number, number] = [36, 32, 36, 40];
export const TITLE_WIDTH: Readonly<Record<Orientation, number>> = { portrait: 523, landscape: 770 };
export const TITLE_FOOTER_MARGINS: [number, number, number, number] = [36, 8, 36, 14];

const HEADER_LOGO_COLUMN = 130;
const SIGNATURE_COLUMN = 270;
const TABLE_INSET = 20;
const TABLE_PADDING = { across: 8, down: 6 };
const TABLE_LINE = 0.75;

function stripe(width: number): Content {
  const blue = Math.round(0.74 * width);
  return {
    canvas: [
      { type: 'rect', x: 0, y: 0, w: blue, h: 8, color: BLUE },
      { type: 'rect', x: blue, y: 0, w: width - blue, h: 8, color: GOLD },
    ],
    margin: [0, 0, 0, 14],
  };
}

function header(d: TitleData, images: IssuerImages): Content {
  const [ref, pass, issued] = titleMetaLines(d);
  return {
    columns: [
      {
        width: '*',
        stack: [
          { text: issuer.marque, bold: true, fontSize: 16, color: BLUE },
          { text: issuer.slogan, italics: true, fontSize: 8.5, color: '#475569' },
          { text: issuerContactLine(), fontSize: 8.5, color: '#334155', margin: [0, 3, 0, 0] },
        ],
      },
      images.logo
        ? {
            width: HEADER_LOGO_COLUMN,
            image: images.logo,
            fit: [120, 60],
            alignment: 'center',
          }
        : { width: HEADER_LOGO_COLUMN, text: '' },
      {
        width: '*',
        alignment: 'right',
        stack: [
          { text: ref, bold: true, fontSize: 9 },
          { text: pass, fontSize: 8.5, color: '#334155' },
          { text: issued, fontSize: 8.5, color: '#334155' },
        ],
      },
    ],
    margin: [0, 0, 0, 12],
  };
}

function doubleRule(width: number): Content {
  return {
    canvas: [
      { type: 'line', x1: 0, y1: 0.9, x2: width, y2: 0.9, lineWidth: 1.8, lineColor: BLUE },
      // 3 points between the blue line and the gold one.
      { type: 'line', x1: 0, y1: 5.25, x2: width, y2: 5.25, lineWidth: 0.9, lineColor: GOLD },
    ],
    margin: [0, 0, 0, 20],
  };
}

function summaryTable(d: TitleData, width: number): Content {
  const widths = equalColumnWidths(
    2,
    width - 2 * TABLE_INSET,
    { left: TABLE_PADDING.across, right: TABLE_PADDING.across },
    [TABLE_LINE, TABLE_LINE, TABLE_LINE],
  );
  return {
    table: {
      widths,
      body: titleRows(d).map(([label, value]) => [
        { text: label, bold: true, fillColor: '#F8FAFC' },
        { text: value },
      ]),
    },
    layout: boxLayout(TABLE_LINE, '#94A3B8', [
      TABLE_PADDING.across,
      TABLE_PADDING.down,
      TABLE_PADDING.across,
      TABLE_PADDING.down,
    ]),
    margin: [TABLE_INSET, 0, TABLE_INSET, 20],
  };
}

function signature(d: TitleData, images: IssuerImages): Content {
  const drawn: Content[] = [];
  if (images.signature) drawn.push({ width: 'auto', image: images.signature, fit: [118, 76] });
  if (images.cachet) drawn.push({ width: 'auto', image: images.cachet, fit: [94, 94] });
  return {
    unbreakable: true,
    columns: [
      { width: '*', text: '' },
      {
        width: SIGNATURE_COLUMN,
        alignment: 'center',
        stack: [
          { text: titleSignature.lieu(d), fontSize: 9, color: '#475569', margin: [0, 0, 0, 4] },
          { text: titleSignature.pour, bold: true, fontSize: 8.5, color: BLUE },
          { text: titleSignature.fonction, bold: true, fontSize: 12, margin: [0, 0, 0, 4] },
          {
            columns: [{ width: '*', text: '' }, ...drawn, { width: '*', text: '' }],
            columnGap: 6,
          },
          {
            canvas: [
              { type: 'line', x1: 20, y1: 0, x2: 250, y2: 0, lineWidth: 1.2, lineColor: GOLD },
            ],
            margin: [0, 4, 0, 4],
          },
          { text: issuer.signataire, bold: true, fontSize: 11.5, color: BLUE },
        ],
      },
    ],
  };
}

/** The PDF page of a certificate or a diploma: one A4 page in the given orientation. */
export function buildCertificatePage(
  d: TitleData,
  images: IssuerImages,
  orientation: Orientation,
): GeneratorPage {
  const width = TITLE_WIDTH[orientation];
  return {
    pageSize: 'A4',
    pageOrientation: orientation,
    pageMargins: TITLE_MARGINS,
    defaultStyle: { font: 'Roboto', fontSize: 10, color: '#111318' },
    content: [
      stripe(width),
      header(d, images),
      doubleRule(width),
      {
        text: titleHeading(d.kind),
        bold: true,
        fontSize: 17,
        color: BLUE,
        alignment: 'center',
        margin: [0, 0, 0, 10],
      },
      {
        text: 'Décerné à',
        fontSize: 11,
        color: '#5A6070',
        alignment: 'center',
        margin: [0, 0, 0, 4],
      },
      { text: d.learner, bold: true, fontSize: 20, alignment: 'center', margin: [0, 0, 0, 14] },
      {
        text: titleBody(d, 'pdf'),
        fontSize: 11.5,
        lineHeight: 1.5,
        alignment: 'center',
        margin: [20, 0, 20, 18],
      },
      summaryTable(d, width),
      signature(d, images),
    ],
    footer: (currentPage, pageCount) => ({
      columns: [
        { width: '*', text: `${issuer.marque} — ${issuer.slogan} · ${issuer.contact}` },
        {
          width: '*',
          text: `Réf. ${d.reference} · Page ${currentPage} sur ${pageCount}`,
          alignment: 'right',
        },
      ],
      fontSize: 7.5,
      color: '#5A6070',
      margin: TITLE_FOOTER_MARGINS,
    }),
    info: { title: titleHeading(d.kind) },
  };
}
