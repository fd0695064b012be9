import { buildPageDescription, type PageOptions } from './pageDescription';
import { BLOCK_ID } from './pdfBlocks';
import { loadPdfGenerator, type PdfGenerator } from './pdfGenerator';
import { withPdfImages } from './pdfImages';
import type { DocumentDescription } from './types';

/** How the PDF of a document falls into pages. */
export interface PdfPagePlan {
  pageCount: number;
  /** The page (from 1) on which each identified part begins (`BLOCK_ID`). */
  pageOf: Record<string, number>;
  /** Whether the last lines of the content were moved to go on with the closing. */
  closingKeptWithContent: boolean;
}

async function layOut(generator: PdfGenerator, d: DocumentDescription, options: PageOptions) {
  const page = buildPageDescription(d, options);
  const pageOf: Record<string, number> = {};
  let closingAlone = false;
  let pageCount = 1;
  // Called once for each laid-out block of the final layout; it only watches.
  page.pageBreakBefore = (node, nodes) => {
    const start = node.startPosition.pageNumber;
    if (node.id) pageOf[node.id] = start;
    if (node.id === BLOCK_ID.closing && start > 1) {
      // Only the page's enclosing stacks precede it: nothing of the content is on its page.
      closingAlone = nodes.getPreviousNodesOnPage().every((n) => n.stack === true);
    }
    return false;
  };
  const footer = page.footer;
  page.footer = (current, count) => {
    pageCount = count;
    return footer(current, count);
  };
  const base64 = await generator.createPdf(page).getBase64();
  return { base64, plan: { pageCount, pageOf, closingKeptWithContent: false }, closingAlone };
}

/**
 * The PDF of a document and its pages. A closing (amount box, signature) that would stand
 * alone at the top of a page takes the last lines of the content with it.
 */
export async function producePdf(
  document: DocumentDescription,
): Promise<{ base64: string; plan: PdfPagePlan }> {
  const generator = await loadPdfGenerator();
  const d = await withPdfImages(document);
  const first = await layOut(generator, d, {});
  if (!first.closingAlone) return first;
  const kept = await layOut(generator, d, { keepClosingWithContent: true });
  return { base64: kept.base64, plan: { ...kept.plan, closingKeptWithContent: true } };
}
