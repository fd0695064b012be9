import { BLUE, bodyAlign, bodyCellAlignment, headerAlign } from './documentStyle';
import { BLOCK_ID, type Block } from './pdfBlocks';
import {
  PDF_PADDING,
  cellMargin,
  equalColumnWidths,
  type Content,
  type TableLayout,
} from './pdfLayout';
import type { CellAlignment, DocumentDescription, Orientation } from './types';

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

const OUTER_LINE = 0.9;
const INNER_LINE = 0.65;
/** Rows that go on with the closing when the table is cut before its last lines. */
const TAIL_ROWS = 2;

/** Lines of `columns` + 1 vertical rules: the two outer ones thicker. */
function verticalLines(columns: number): number[] {
  return Array.from({ length: columns + 1 }, (_, i) =>
    i === 0 || i === columns ? OUTER_LINE : INNER_LINE,
  );
}

/**
 * The document's table: header row repeated on every page, rows never split, columns of
 * equal fixed width over the usable width (a long word breaks inside its cell). Cut, its
 * last rows and the totals make a second table that opens with the header row again.
 */
export function mainTableBlock(
  d: DocumentDescription,
  orientation: Orientation,
  width: number,
): Block {
  const columns = d.entetes.length;
  const density = PDF_PADDING[d.densiteTableau ?? 'normal'];
  const horizontal = orientation === 'landscape' ? density.h : Math.max(3.5, density.h - 0.5);
  const widths = equalColumnWidths(
    columns,
    width,
    { left: horizontal, right: horizontal },
    verticalLines(columns),
  );
  // A fresh row for each table: the generator keeps its layout state in the cells.
  const headerRow = () =>
    d.entetes.map((text, c) => ({
      text,
      bold: true,
      color: '#FFFFFF',
      fillColor: BLUE,
      alignment: headerAlign(d, c),
      ...spaceAround(d.alignementsEntetes?.[c]),
    }));
  const bodyRow = (row: readonly string[], r: number) =>
    d.entetes.map((_, c) => ({
      text: row[c] ?? '',
      alignment: bodyAlign(d, r, c),
      ...(r % 2 === 1 ? { fillColor: '#F8FAFC' } : {}),
      ...spaceAround(bodyCellAlignment(d, r, c)),
      ...(c === 0 ? { id: BLOCK_ID.row(r) } : {}),
    }));
  const totals = d.ligneTotaux
    ? [
        d.entetes.map((_, c) => ({
          text: d.ligneTotaux?.[c] ?? '',
          bold: true,
          fillColor: '#E4E7EC',
          alignment: d.alignements?.[c] ?? 'left',
          ...(c === 0 ? { id: BLOCK_ID.totals } : {}),
        })),
      ]
    : [];
  const outerH = (i: number, n: number) => i === 0 || i === 1 || i === n;
  const layout: TableLayout = {
    hLineWidth: (i, node) => (outerH(i, node.table.body.length) ? OUTER_LINE : INNER_LINE),
    vLineWidth: (i) => (i === 0 || i === columns ? OUTER_LINE : INNER_LINE),
    hLineColor: (i, node) => (i === 0 || i === node.table.body.length ? '#64748B' : '#94A3B8'),
    vLineColor: (i) => (i === 0 || i === columns ? '#64748B' : '#94A3B8'),
    paddingLeft: () => horizontal,
    paddingRight: () => horizontal,
    paddingTop: () => density.v,
    paddingBottom: () => density.v,
  };
  const table = (rows: Content[][], bottom: number): Content => ({
    table: { headerRows: 1, dontBreakRows: true, widths, body: [headerRow(), ...rows] },
    layout,
    fontSize: tableFontSize(orientation, columns),
    margin: [0, 0, 0, bottom],
  });
  const rows = d.lignes.map(bodyRow);
  const block: Block = { content: [table([...rows, ...totals], 8)] };
  if (rows.length > TAIL_ROWS) {
    const split = rows.length - TAIL_ROWS;
    block.cut = () => ({
      head: [table(rows.slice(0, split), 0)],
      tail: [table([...rows.slice(split), ...totals], 8)],
    });
  }
  return block;
}

const SMALL_PADDING = 5;
const SMALL_LINE = 0.7;

/** A section's small table: equal columns over the given width, header row repeated. */
export function smallTable(table: { entetes: string[]; lignes: string[][] }, width: number) {
  const count = table.entetes.length;
  return {
    table: {
      headerRows: 1,
      dontBreakRows: true,
      widths: equalColumnWidths(
        count,
        width,
        { left: SMALL_PADDING, right: SMALL_PADDING },
        Array.from({ length: count + 1 }, () => SMALL_LINE),
      ),
      body: [
        table.entetes.map((text) => ({ text, bold: true, color: '#FFFFFF', fillColor: BLUE })),
        ...table.lignes.map((row, r) =>
          Array.from({ length: count }, (_, c) => ({
            text: row[c] ?? '',
            ...(r % 2 === 1 ? { fillColor: '#F8FAFC' } : {}),
          })),
        ),
      ],
    },
    layout: {
      hLineWidth: () => SMALL_LINE,
      vLineWidth: () => SMALL_LINE,
      hLineColor: () => '#94A3B8',
      vLineColor: () => '#94A3B8',
      paddingLeft: () => SMALL_PADDING,
      paddingTop: () => 4,
      paddingRight: () => SMALL_PADDING,
      paddingBottom: () => 4,
    },
    fontSize: 8.2,
    margin: [0, 4, 0, 4],
  };
}
