import type { DocumentDescription, Orientation } from './types';

export const ROWS_PER_SCREEN_PAGE: Readonly<Record<Orientation, number>> = {
  portrait: 18,
  landscape: 12,
};

/** Whether the viewer shows the whole document as one page. */
function singlePage(d: DocumentDescription, certificate: boolean): boolean {
  return certificate || (d.sections?.length ?? 0) > 0 || (d.pairesFiche?.length ?? 0) > 0;
}

/** Number of screen pages: the table rows cut into pages, at least one. */
export function screenPageCount(d: DocumentDescription, certificate = false): number {
  if (singlePage(d, certificate)) return 1;
  const perPage = ROWS_PER_SCREEN_PAGE[d.orientation ?? 'portrait'];
  return Math.max(1, Math.ceil(d.lignes.length / perPage));
}

/** The indexes [start, end) of the table rows shown on one page (counted from 0). */
export function screenPageRows(
  d: DocumentDescription,
  page: number,
  certificate = false,
): [number, number] {
  if (singlePage(d, certificate)) return [0, d.lignes.length];
  const perPage = ROWS_PER_SCREEN_PAGE[d.orientation ?? 'portrait'];
  const last = screenPageCount(d, certificate) - 1;
  const p = Math.min(Math.max(0, page), last);
  return [p * perPage, Math.min(d.lignes.length, (p + 1) * perPage)];
}
