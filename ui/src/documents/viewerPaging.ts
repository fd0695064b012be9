import { PAGE_GEOMETRY } from './geometry';
import { BLOCK_ID } from './pdfBlocks';
import { fullWidthCut } from './pdfFieldBoxes';
import type { PdfPagePlan } from './pdfPages';
import type { DocumentDescription } from './types';

/** What one page of the viewer shows: the same parts as the same page of the PDF. */
export interface ScreenPage {
  /** The table rows [start, end) of the page. */
  rows: [number, number];
  /** The field boxes of the page, with the text each shows. */
  boxes: { index: number; text: string; continued: boolean }[];
  sections: number[];
  totals: boolean;
  amount: boolean;
  signature: boolean;
}

/** The whole document as one page: before its PDF is laid out, or when it cannot be. */
function wholeDocument(d: DocumentDescription): ScreenPage[] {
  return [
    {
      rows: [0, d.lignes.length],
      boxes: (d.pairesFiche ?? []).map((b, index) => ({ index, text: b.valeur, continued: false })),
      sections: (d.sections ?? []).map((_, i) => i),
      totals: true,
      amount: true,
      signature: true,
    },
  ];
}

/**
 * The viewer's pages, cut where the PDF's pages are cut (`plan`, from the laid-out PDF): a
 * part goes on the page where the PDF starts it; a row or a part the PDF did not place
 * follows the one before it. Without a plan, one page holds everything.
 */
export function screenPages(d: DocumentDescription, plan: PdfPagePlan | null): ScreenPage[] {
  if (!plan) return wholeDocument(d);
  const pages: ScreenPage[] = Array.from({ length: Math.max(1, plan.pageCount) }, () => ({
    rows: [0, 0],
    boxes: [],
    sections: [],
    totals: false,
    amount: false,
    signature: false,
  }));
  let current = 1;
  const pageOf = (id: string) => {
    const found = plan.pageOf[id];
    if (found !== undefined) current = Math.min(Math.max(1, found), pages.length);
    return pages[current - 1];
  };
  const width = PAGE_GEOMETRY[d.orientation ?? 'portrait'].largeurUtile;
  (d.pairesFiche ?? []).forEach((box, index) => {
    const cut = box.pleineLargeur && plan.pageOf[BLOCK_ID.boxTail(index)] !== undefined;
    const parts = cut ? fullWidthCut(box.valeur, width) : null;
    pageOf(BLOCK_ID.box(index)).boxes.push({
      index,
      text: parts ? parts.head : box.valeur,
      continued: false,
    });
    if (parts) {
      pageOf(BLOCK_ID.boxTail(index)).boxes.push({ index, text: parts.tail, continued: true });
    }
  });
  const firstRow = pages.map(() => Number.POSITIVE_INFINITY);
  const endRow = pages.map(() => 0);
  d.lignes.forEach((_, r) => {
    const page = pages.indexOf(pageOf(BLOCK_ID.row(r)));
    firstRow[page] = Math.min(firstRow[page], r);
    endRow[page] = Math.max(endRow[page], r + 1);
  });
  pages.forEach((page, i) => {
    page.rows = Number.isFinite(firstRow[i]) ? [firstRow[i], endRow[i]] : [0, 0];
  });
  if (d.ligneTotaux) pageOf(BLOCK_ID.totals).totals = true;
  (d.sections ?? []).forEach((_, i) => pageOf(BLOCK_ID.section(i)).sections.push(i));
  if (d.mentionSommeEnLettres) pageOf(BLOCK_ID.amount).amount = true;
  if (d.signable) pageOf(BLOCK_ID.signature).signature = true;
  return pages;
}
