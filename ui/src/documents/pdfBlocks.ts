import type { Content } from './pdfLayout';

/**
 * A block of the page's content. The closing of a document (amount box, signature) is kept
 * with the last lines of what precedes it: `cut` gives the block as a head and a tail (its
 * last lines), and a block without `cut` goes whole with the closing.
 */
export interface Block {
  content: Content[];
  cut?: () => { head: Content[]; tail: Content[] };
}

/** Ids that tie the laid-out PDF back to the parts of the document. */
export const BLOCK_ID = {
  box: (i: number) => `case-${i}`,
  boxTail: (i: number) => `case-${i}-suite`,
  row: (r: number) => `ligne-${r}`,
  totals: 'totaux',
  section: (i: number) => `section-${i}`,
  amount: 'somme',
  signature: 'signature',
  closing: 'cloture',
} as const;
