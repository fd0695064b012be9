import {
  AMOUNT_LEAD,
  BLUE,
  GOLD,
  bodyAlign,
  bodyCellAlignment,
  headerAlign,
  shownImage,
  signatoryFunction,
  signatoryName,
  signatureCity,
} from './documentStyle';
import { PAGE_GEOMETRY, pageFooterText } from './geometry';
import { PDF_PADDING, cellMargin, framedBox, type Content, type TableLayout } from './pdfLayout';
import type {
  CellAlignment,
  DocumentDescription,
  DocumentSection,
  FieldBox,
  Orientation,
} from './types';

/** What the PDF generator draws: page settings, a footer per page and the content blocks. */
export interface PageDescription {
  pageSize: 'A4';
  pageOrientation: Orientation;
  pageMargins: [number, number, number, number];
  defaultStyle: Content;
  styles: Record<string, Content>;
  footer: (currentPage: number, pageCount: number) => Content;
  content: Content[];
  info: { title: string };
}

const LABEL_GREY = '#475569';
const TEXT = '#111318';

function stripe(width: number): Content {
  const blue = Math.round(0.74 * width);
  return {
    canvas: [
      { type: 'rect', x: 0, y: 0, w: blue, h: 5, color: BLUE },
      { type: 'rect', x: blue, y: 0, w: width - blue, h: 5, color: GOLD },
    ],
    margin: [0, 0, 0, 10],
  };
}

const joinLines = (lines: readonly (string | undefined)[]) =>
  lines.filter((l): l is string => typeof l === 'string' && l.trim() !== '').join('\n');

function header(d: DocumentDescription): Content {
  const s = d.structure;
  const logo = s.afficherLogo ? shownImage(true, s.logoDataUrl) : null;
  return {
    columns: [
      {
        width: '*',
        text: joinLines([s.nomOrganisme, ...(Array.isArray(s.niveaux) ? s.niveaux : [])]),
        alignment: 'left',
        fontSize: 9.5,
        bold: true,
        color: BLUE,
      },
      logo
        ? { width: 108, image: logo, fit: [96, 54], alignment: 'center' }
        : { width: 108, text: '' },
      {
        width: '*',
        text: joinLines([
          s.mentionsDroite,
          d.reference ? `Réf. : ${d.reference}` : undefined,
          `Date : ${d.dateDocument}`,
        ]),
        alignment: 'right',
        fontSize: 8.5,
        color: '#334155',
      },
    ],
    columnGap: 10,
    margin: [0, 0, 0, 10],
  };
}

function doubleRule(width: number): Content {
  return {
    canvas: [
      { type: 'line', x1: 0, y1: 0.75, x2: width, y2: 0.75, lineWidth: 1.5, lineColor: BLUE },
      { type: 'line', x1: 0, y1: 4.9, x2: width, y2: 4.9, lineWidth: 0.8, lineColor: GOLD },
    ],
    margin: [0, 0, 0, 14],
  };
}

function boxLabel(text: string): Content {
  return {
    text: text.toLocaleUpperCase('fr'),
    fontSize: 7.5,
    bold: true,
    color: LABEL_GREY,
    margin: [0, 0, 0, 2],
  };
}

function normalBox(box: FieldBox): Content {
  const value = box.estMontant
    ? { text: box.valeur, fontSize: 9.5, bold: true, color: BLUE, alignment: 'right' }
    : { text: box.valeur, fontSize: 9.5, color: TEXT, alignment: 'left' };
  return framedBox(
    { stack: [boxLabel(box.libelle), value] },
    box.estMontant ? '#EEF2FF' : '#F8FAFC',
    0.65,
    '#CBD5E1',
    [6, 5, 6, 5],
  );
}

function fullWidthBox(box: FieldBox): Content {
  return framedBox(
    { stack: [boxLabel(box.libelle), { text: box.valeur, fontSize: 9.2, color: TEXT }] },
    '#F8FAFC',
    0.65,
    '#CBD5E1',
    [7, 5, 7, 5],
    [0, 0, 0, 6],
  );
}

function fieldBoxes(boxes: readonly FieldBox[], perRow: number): Content[] {
  const blocks: Content[] = [];
  let pending: Content[] = [];
  const closeRow = () => {
    if (pending.length === 0) return;
    while (pending.length < perRow) pending.push({ width: '*', text: '' });
    blocks.push({ columns: pending, columnGap: 8, margin: [0, 0, 0, 6] });
    pending = [];
  };
  for (const box of boxes) {
    if (box.pleineLargeur) {
      closeRow();
      blocks.push(fullWidthBox(box));
      continue;
    }
    pending.push({ width: '*', ...normalBox(box) });
    if (pending.length === perRow) closeRow();
  }
  closeRow();
  return blocks;
}

/** The margin a cell's own alignment asks for, left out when it adds no space. */
function spaceAround(own: CellAlignment | undefined): { margin?: number[] } {
  if (!own) return {};
  const margin = cellMargin(own.v, own.pad);
  return margin.some((m) => m !== 0) ? { margin } : {};
}

function tableFontSize(orientation: Orientation, columns: number): number {
  if (orientation === 'landscape') return columns >= 8 ? 8 : 8.5;
  return columns >= 6 ? 8.2 : 9;
}

function mainTable(d: DocumentDescription, orientation: Orientation): Content {
  const columns = d.entetes.length;
  const density = PDF_PADDING[d.densiteTableau ?? 'normal'];
  const horizontal = orientation === 'landscape' ? density.h : Math.max(3.5, density.h - 0.5);
  const headerRow = d.entetes.map((text, c) => {
    const own = d.alignementsEntetes?.[c];
    return {
      text,
      bold: true,
      color: '#FFFFFF',
      fillColor: BLUE,
      alignment: headerAlign(d, c),
      ...spaceAround(own),
    };
  });
  const bodyRows = d.lignes.map((row, r) =>
    d.entetes.map((_, c) => {
      const own = bodyCellAlignment(d, r, c);
      return {
        text: row[c] ?? '',
        alignment: bodyAlign(d, r, c),
        ...(r % 2 === 1 ? { fillColor: '#F8FAFC' } : {}),
        ...spaceAround(own),
      };
    }),
  );
  const totals = d.ligneTotaux
    ? [
        d.entetes.map((_, c) => ({
          text: d.ligneTotaux?.[c] ?? '',
          bold: true,
          fillColor: '#E4E7EC',
          alignment: d.alignements?.[c] ?? 'left',
        })),
      ]
    : [];
  const body = [headerRow, ...bodyRows, ...totals];
  const outerH = (i: number, n: number) => i === 0 || i === 1 || i === n;
  const layout: TableLayout = {
    hLineWidth: (i, node) => (outerH(i, node.table.body.length) ? 0.9 : 0.65),
    vLineWidth: (i) => (i === 0 || i === columns ? 0.9 : 0.65),
    hLineColor: (i, node) => (i === 0 || i === node.table.body.length ? '#64748B' : '#94A3B8'),
    vLineColor: (i) => (i === 0 || i === columns ? '#64748B' : '#94A3B8'),
    paddingLeft: () => horizontal,
    paddingRight: () => horizontal,
    paddingTop: () => density.v,
    paddingBottom: () => density.v,
  };
  return {
    table: {
      headerRows: 1,
      dontBreakRows: true,
      widths: d.entetes.map(() => '*'),
      body,
    },
    layout,
    fontSize: tableFontSize(orientation, columns),
    margin: [0, 0, 0, 8],
  };
}

function smallTable(table: { entetes: string[]; lignes: string[][] }): Content {
  const width = table.entetes.length;
  return {
    table: {
      headerRows: 1,
      dontBreakRows: true,
      widths: table.entetes.map(() => '*'),
      body: [
        table.entetes.map((text) => ({ text, bold: true, color: '#FFFFFF', fillColor: BLUE })),
        ...table.lignes.map((row, r) =>
          Array.from({ length: width }, (_, c) => ({
            text: row[c] ?? '',
            ...(r % 2 === 1 ? { fillColor: '#F8FAFC' } : {}),
          })),
        ),
      ],
    },
    layout: {
      hLineWidth: () => 0.7,
      vLineWidth: () => 0.7,
      hLineColor: () => '#94A3B8',
      vLineColor: () => '#94A3B8',
      paddingLeft: () => 5,
      paddingTop: () => 4,
      paddingRight: () => 5,
      paddingBottom: () => 4,
    },
    fontSize: 8.2,
    margin: [0, 4, 0, 4],
  };
}

function section(s: DocumentSection): Content {
  const stack: Content[] = [
    { text: s.titre, bold: true, fontSize: 10.5, color: BLUE, margin: [0, 0, 0, 4] },
    ...(s.paragraphes ?? []).map((p) => ({
      text: p,
      fontSize: 9,
      lineHeight: 1.35,
      margin: [0, 0, 0, 4],
    })),
  ];
  if (s.points && s.points.length > 0) {
    stack.push({ ul: s.points, fontSize: 8.8, lineHeight: 1.3, margin: [8, 2, 0, 4] });
  }
  if (s.tableau) stack.push(smallTable(s.tableau));
  if (!s.encadre) return { stack, margin: [0, 3, 0, 7] };
  const juridique = s.encadre === 'juridique';
  return framedBox(
    { stack },
    juridique ? '#FFFBEB' : '#F8FAFC',
    0.75,
    juridique ? GOLD : '#CBD5E1',
    [8, 6, 8, 6],
    [0, 3, 0, 7],
  );
}

function amountBox(text: string): Content {
  return framedBox(
    {
      text: [
        { text: `${AMOUNT_LEAD} `, bold: true, color: BLUE },
        { text: `${text}.`, bold: true, color: TEXT },
      ],
      fontSize: 9.2,
    },
    '#EEF2FF',
    0.8,
    BLUE,
    [8, 6, 8, 6],
    [0, 6, 0, 6],
  );
}

function signatureBlock(d: DocumentDescription): Content {
  const s = d.structure;
  const sig = shownImage(s.apposerSignature, s.signatureDataUrl);
  const stamp = shownImage(s.apposerCachet, s.cachetDataUrl);
  const stack: Content[] = [
    {
      text: `Fait à ${signatureCity(d)}, le ${d.dateDocument}`,
      fontSize: 8.5,
      color: LABEL_GREY,
      margin: [0, 0, 0, 5],
    },
    { text: signatoryFunction(d), bold: true, fontSize: 10, margin: [0, 0, 0, 8] },
  ];
  if (sig || stamp) {
    const images: Content[] = [];
    if (sig) images.push({ width: 'auto', image: sig, fit: [105, 64] });
    if (stamp) images.push({ width: 'auto', image: stamp, fit: [72, 72] });
    stack.push({
      columns: [{ width: '*', text: '' }, ...images, { width: '*', text: '' }],
      columnGap: 8,
      margin: [0, 2, 0, 6],
    });
    stack.push({
      text: 'Signature importée',
      fontSize: 7,
      color: '#64748B',
      italics: true,
      margin: [0, 0, 0, 4],
    });
  } else {
    stack.push({
      text: 'Signature et cachet',
      fontSize: 8,
      color: '#5A6070',
      margin: [0, 18, 0, 32],
    });
  }
  const name = signatoryName(d);
  if (name) stack.push({ text: name, bold: true, fontSize: 10, color: BLUE });
  return {
    unbreakable: true,
    stack: [
      {
        columns: [
          { width: '*', text: '' },
          { width: 240, stack, alignment: 'center' },
        ],
      },
    ],
    margin: [0, 18, 0, 0],
  };
}

/** The page description of a document for the PDF generator. */
export function buildPageDescription(d: DocumentDescription): PageDescription {
  const orientation = d.orientation ?? 'portrait';
  const geometry = PAGE_GEOMETRY[orientation];
  const width = geometry.largeurUtile;
  const content: Content[] = [
    stripe(width),
    header(d),
    doubleRule(width),
    {
      text: d.titre.toLocaleUpperCase('fr'),
      style: 'titre',
      alignment: 'center',
      margin: [0, 0, 0, d.sousTitre ? 4 : 12],
    },
  ];
  if (d.sousTitre) {
    content.push({
      text: d.sousTitre,
      alignment: 'center',
      fontSize: 8.5,
      color: LABEL_GREY,
      margin: [0, 0, 0, 12],
    });
  }
  if (d.pairesFiche && d.pairesFiche.length > 0) {
    content.push(...fieldBoxes(d.pairesFiche, orientation === 'landscape' ? 3 : 2));
  }
  if (d.entetes.length > 0) content.push(mainTable(d, orientation));
  for (const s of d.sections ?? []) content.push(section(s));
  if (d.mentionSommeEnLettres) content.push(amountBox(d.mentionSommeEnLettres));
  if (d.signable) content.push(signatureBlock(d));
  return {
    pageSize: 'A4',
    pageOrientation: orientation,
    pageMargins: [28, 28, 28, 42],
    defaultStyle: { font: 'Roboto', fontSize: geometry.taillePolicePdf, color: TEXT },
    styles: { titre: { fontSize: 13.5, bold: true, color: TEXT } },
    footer: (currentPage, pageCount) => ({
      columns: [
        { width: '*', text: '' },
        {
          width: '*',
          text: pageFooterText(orientation, currentPage, pageCount),
          alignment: 'right',
        },
      ],
      fontSize: 7.5,
      color: '#5A6070',
      margin: [28, 8, 28, 16],
    }),
    content,
    info: { title: d.titre },
  };
}
