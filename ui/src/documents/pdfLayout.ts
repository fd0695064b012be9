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

/**
 * Inner widths of `count` columns of equal width that fill `width` exactly once each column's
 * left and right paddings and the `count + 1` vertical lines are taken off. Fixed widths keep
 * a table between the margins whatever its words: a word longer than its cell is broken
 * inside the cell instead of widening the column.
 */
export function equalColumnWidths(
  count: number,
  width: number,
  padding: { left: number; right: number },
  lineWidths: readonly number[],
): number[] {
  const lines = lineWidths.reduce((total, w) => total + w, 0);
  const inner = (width - lines - count * (padding.left + padding.right)) / count;
  return Array.from({ length: count }, () => inner);
}

/** Widths of `count` boxes side by side, `gap` apart, filling `width`. */
export function sideBySideWidths(count: number, width: number, gap: number): number {
  return (width - gap * (count - 1)) / count;
}

/** A one-cell table of the given outer width: a framed, tinted box around its content. */
export function framedBox(
  content: Content,
  fill: string,
  lineWidth: number,
  lineColor: string,
  paddings: readonly [number, number, number, number],
  width: number,
  margin: readonly number[] = [0, 0, 0, 0],
): Content {
  const widths = equalColumnWidths(1, width, { left: paddings[0], right: paddings[2] }, [
    lineWidth,
    lineWidth,
  ]);
  return {
    table: { widths, body: [[{ ...content, fillColor: fill }]] },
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
