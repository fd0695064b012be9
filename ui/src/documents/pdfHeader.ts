import { BLUE, GOLD, shownImage } from './documentStyle';
import type { Content } from './pdfLayout';
import type { DocumentDescription } from './types';

/** Top page margin: room for the running header of the pages after the first. */
export const PDF_TOP_MARGIN = 46;
/** Where the first page's content starts, as every page did before pages had a header. */
const FIRST_PAGE_TOP = 28;
const LOGO_WIDTH = 108;
const HEADER_GAP = 10;

export function stripe(width: number): Content {
  const blue = Math.round(0.74 * width);
  return {
    canvas: [
      { type: 'rect', x: 0, y: 0, w: blue, h: 5, color: BLUE },
      { type: 'rect', x: blue, y: 0, w: width - blue, h: 5, color: GOLD },
    ],
    // The first page has no running header: its content starts higher up.
    margin: [0, FIRST_PAGE_TOP - PDF_TOP_MARGIN, 0, 10],
  };
}

const joinLines = (lines: readonly (string | undefined)[]) =>
  lines.filter((l): l is string => typeof l === 'string' && l.trim() !== '').join('\n');

/** The three texts of the header's right block: mentions, reference, date. */
function metaLines(d: DocumentDescription): string {
  return joinLines([
    d.structure.mentionsDroite,
    d.reference ? `Réf. : ${d.reference}` : undefined,
    `Date : ${d.dateDocument}`,
  ]);
}

/** The church header of the first page: name and levels, logo, mentions, reference, date. */
export function header(d: DocumentDescription, width: number): Content {
  const s = d.structure;
  const logo = s.afficherLogo ? shownImage(true, s.logoDataUrl) : null;
  const side = (width - LOGO_WIDTH - 2 * HEADER_GAP) / 2;
  return {
    columns: [
      {
        width: side,
        text: joinLines([s.nomOrganisme, ...(Array.isArray(s.niveaux) ? s.niveaux : [])]),
        alignment: 'left',
        fontSize: 9.5,
        bold: true,
        color: BLUE,
      },
      logo
        ? { width: LOGO_WIDTH, image: logo, fit: [96, 54], alignment: 'center' }
        : { width: LOGO_WIDTH, text: '' },
      { width: side, text: metaLines(d), alignment: 'right', fontSize: 8.5, color: '#334155' },
    ],
    columnGap: HEADER_GAP,
    margin: [0, 0, 0, 10],
  };
}

export function doubleRule(width: number, below = 14): Content {
  return {
    canvas: [
      { type: 'line', x1: 0, y1: 0.75, x2: width, y2: 0.75, lineWidth: 1.5, lineColor: BLUE },
      { type: 'line', x1: 0, y1: 4.9, x2: width, y2: 4.9, lineWidth: 0.8, lineColor: GOLD },
    ],
    margin: [0, 0, 0, below],
  };
}

/**
 * The header repeated at the top of every page after the first: the church's name on the
 * left, the reference (when there is one) and the date on the right, over the double rule.
 */
export function runningHeader(d: DocumentDescription, width: number, margin: number): Content {
  const side = (width - HEADER_GAP) / 2;
  return {
    stack: [
      {
        columns: [
          {
            width: side,
            text: d.structure.nomOrganisme,
            fontSize: 8.5,
            bold: true,
            color: BLUE,
          },
          {
            width: side,
            text: [d.reference ? `Réf. : ${d.reference}` : '', `Date : ${d.dateDocument}`]
              .filter((t) => t !== '')
              .join(' · '),
            alignment: 'right',
            fontSize: 7.5,
            color: '#334155',
          },
        ],
        columnGap: HEADER_GAP,
        margin: [0, 0, 0, 4],
      },
      doubleRule(width, 0),
    ],
    margin: [margin, 14, margin, 0],
  };
}
