import type { Density } from './types';

/** One block of the PDF generator's page description (texts, columns, tables, drawings). */
export type Content = { [key: string]: unknown };

type Node = { table: { body: unknown[][]; widths?: unknown[] } };

/** Table lines and paddings; the generator calls each with the line or cell index. */
export interface TableLayout {
  hLineWidth?: (i: number, node: Node) => number;
  vLineWidth?: (i: number, node: Node) => number;
  hLineColor?: (i: number, node: Node) => string;
  vLineColor?: (i: number, node: Node) => string;
  paddingLeft?: () => number;
  paddingRight?: () => number;
  paddingTop?: () => number;
  paddingBottom?: () => number;
  fillColor?: (row: number) => string | null;
}

/** Horizontal and vertical padding of PDF table cells, by density. */
export const PDF_PADDING: Readonly<Record<Density, { h: number; v: number }>> = {
  compact: { h: 3.5, v: 3 },
  normal: { h: 5, v: 4.8 },
  confort: { h: 7.5, v: 7.2 },
};

/** A layout with the same lines everywhere and the given paddings (left, top, right, bottom). */
export function boxLayout(
  lineWidth: number,
  lineColor: string,
  [left, top, right, bottom]: readonly [number, number, number, number],
): TableLayout {
  return {
    hLineWidth: () => lineWidth,
    vLineWidth: () => lineWidth,
    hLineColor: () => lineColor,
    vLineColor: () => lineColor,
    paddingLeft: () => left,
    paddingTop: () => top,
    paddingRight: () => right,
    paddingBottom: () => bottom,
  };
}

/** A one-cell table: a framed, tinted box around its content. */
export function framedBox(
  content: Content,
  fill: string,
  lineWidth: number,
  lineColor: string,
  paddings: readonly [number, number, number, number],
  margin: readonly number[] = [0, 0, 0, 0],
): Content {
  return {
    table: { widths: ['*'], body: [[{ ...content, fillColor: fill }]] },
    layout: boxLayout(lineWidth, lineColor, paddings),
    margin,
  };
}

/**
 * Extra space around a cell that has its own alignment: vertical placement is drawn as
 * room above or below the text, since table cells have no vertical alignment of their own.
 */
export function cellMargin(v: string | undefined, pad: Density | undefined): number[] {
  const unit = pad === 'confort' ? 4 : pad === 'compact' ? 1.5 : 2.5;
  if (v === 'top') return [0, 0, 0, 2 * unit];
  if (v === 'bottom') return [0, 2 * unit, 0, 0];
  return pad === 'confort' ? [0, unit, 0, unit] : [0, 0, 0, 0];
}
