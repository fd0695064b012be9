import { PAGE_GEOMETRY, pageFooterText } from './geometry';
import { BLOCK_ID, type Block } from './pdfBlocks';
import { closingBlocks } from './pdfClosing';
import { fieldBoxBlocks } from './pdfFieldBoxes';
import { PDF_TOP_MARGIN, doubleRule, header, runningHeader, stripe } from './pdfHeader';
import type { Content } from './pdfLayout';
import { sectionBlock } from './pdfSections';
import { mainTableBlock } from './pdfTables';
import type { DocumentDescription, Orientation } from './types';

/** Where the generator has laid out a block: what it tells a page-break decision. */
export interface LaidOutNode {
  id?: string;
  stack?: boolean;
  pageNumbers: number[];
  startPosition: { pageNumber: number };
}

/** What the PDF generator draws: page settings, a header and a footer per page, the content. */
export interface PageDescription {
  pageSize: 'A4';
  pageOrientation: Orientation;
  pageMargins: [number, number, number, number];
  defaultStyle: Content;
  styles: Record<string, Content>;
  header: (currentPage: number, pageCount: number) => Content | null;
  footer: (currentPage: number, pageCount: number) => Content;
  content: Content[];
  info: { title: string };
  pageBreakBefore?: (
    node: LaidOutNode,
    nodes: { getPreviousNodesOnPage: () => LaidOutNode[] },
  ) => boolean;
}

export interface PageOptions {
  /**
   * Cut the last block before its last lines and keep them with the closing (amount box and
   * signature): asked when, laid out whole, the closing stood alone on its page.
   */
  keepClosingWithContent?: boolean;
}

/** The content blocks between the title and the closing, in order. */
function bodyBlocks(d: DocumentDescription, orientation: Orientation, width: number): Block[] {
  const blocks: Block[] = [];
  if (d.pairesFiche && d.pairesFiche.length > 0) {
    blocks.push(...fieldBoxBlocks(d.pairesFiche, orientation === 'landscape' ? 3 : 2, width));
  }
  if (d.entetes.length > 0) blocks.push(mainTableBlock(d, orientation, width));
  (d.sections ?? []).forEach((s, i) => blocks.push(sectionBlock(s, i, width)));
  return blocks;
}

/**
 * The body followed by the closing, the closing (with, when asked, the last lines of the body)
 * in one block that never breaks over two pages.
 */
function bodyAndClosing(body: Block[], closing: Content[], keepWithContent: boolean): Content[] {
  if (closing.length === 0) return body.flatMap((b) => b.content);
  const last = keepWithContent ? body.at(-1) : undefined;
  const before = (last ? body.slice(0, -1) : body).flatMap((b) => b.content);
  let carried: Content[] = [];
  if (last) {
    const cut = last.cut?.();
    before.push(...(cut ? cut.head : []));
    carried = cut ? cut.tail : last.content;
  }
  return [...before, { unbreakable: true, id: BLOCK_ID.closing, stack: [...carried, ...closing] }];
}

/** The page description of a document for the PDF generator. */
export function buildPageDescription(
  d: DocumentDescription,
  options: PageOptions = {},
): PageDescription {
  const orientation = d.orientation ?? 'portrait';
  const geometry = PAGE_GEOMETRY[orientation];
  const width = geometry.largeurUtile;
  const content: Content[] = [
    stripe(width),
    header(d, width),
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
      color: '#475569',
      margin: [0, 0, 0, 12],
    });
  }
  content.push(
    ...bodyAndClosing(
      bodyBlocks(d, orientation, width),
      closingBlocks(d, width),
      options.keepClosingWithContent === true,
    ),
  );
  const margin = geometry.margePdf;
  return {
    pageSize: 'A4',
    pageOrientation: orientation,
    pageMargins: [margin, PDF_TOP_MARGIN, margin, 42],
    defaultStyle: { font: 'Roboto', fontSize: geometry.taillePolicePdf, color: '#111318' },
    styles: { titre: { fontSize: 13.5, bold: true, color: '#111318' } },
    header: (currentPage) => (currentPage === 1 ? null : runningHeader(d, width, margin)),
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
      margin: [margin, 8, margin, 16],
    }),
    content,
    info: { title: d.titre },
  };
}
