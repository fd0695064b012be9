import { BLUE } from './documentStyle';
import { BLOCK_ID, type Block } from './pdfBlocks';
import { framedBox, sideBySideWidths, type Content } from './pdfLayout';
import { charactersPerLine, cutBeforeLastLines } from './textTail';
import type { FieldBox } from './types';

const LABEL_GREY = '#475569';
const TEXT = '#111318';
const GAP = 8;

function boxLabel(text: string): Content {
  return {
    text: text.toLocaleUpperCase('fr'),
    fontSize: 7.5,
    bold: true,
    color: LABEL_GREY,
    margin: [0, 0, 0, 2],
  };
}

function normalBox(box: FieldBox, index: number, width: number): Content {
  const value = box.estMontant
    ? { text: box.valeur, fontSize: 9.5, bold: true, color: BLUE, alignment: 'right' }
    : { text: box.valeur, fontSize: 9.5, color: TEXT, alignment: 'left' };
  return framedBox(
    { stack: [boxLabel(box.libelle), { ...value, id: BLOCK_ID.box(index) }] },
    box.estMontant ? '#EEF2FF' : '#F8FAFC',
    0.65,
    '#CBD5E1',
    [6, 5, 6, 5],
    width,
  );
}

const FULL_PADDINGS = [7, 5, 7, 5] as const;
const FULL_FONT = 9.2;

function fullWidthBox(label: string, text: string, id: string, width: number): Content {
  return framedBox(
    { stack: [boxLabel(label), { text, fontSize: FULL_FONT, color: TEXT, id }] },
    '#F8FAFC',
    0.65,
    '#CBD5E1',
    FULL_PADDINGS,
    width,
    [0, 0, 0, 6],
  );
}

/** Where a full-width box's value is cut when its last lines go on with the closing. */
export function fullWidthCut(value: string, width: number) {
  const perLine = charactersPerLine(width - FULL_PADDINGS[0] - FULL_PADDINGS[2], FULL_FONT);
  return cutBeforeLastLines(value, perLine);
}

/** The label of the box that carries on a cut full-width box. */
export const continuedLabel = (label: string) => `${label} (suite)`;

/** A full-width box; cut, its last lines go on in a box labelled "(suite)". */
function fullWidthBlock(box: FieldBox, index: number, width: number): Block {
  const whole = fullWidthBox(box.libelle, box.valeur, BLOCK_ID.box(index), width);
  const cut = fullWidthCut(box.valeur, width);
  if (!cut) return { content: [whole] };
  return {
    content: [whole],
    cut: () => ({
      head: [fullWidthBox(box.libelle, cut.head, BLOCK_ID.box(index), width)],
      tail: [fullWidthBox(continuedLabel(box.libelle), cut.tail, BLOCK_ID.boxTail(index), width)],
    }),
  };
}

/**
 * The field boxes in rows of `perRow` boxes of equal width, 8 apart; a full-width box closes
 * the pending row and stands alone; an incomplete last row keeps the boxes' width.
 */
export function fieldBoxBlocks(boxes: readonly FieldBox[], perRow: number, width: number): Block[] {
  const boxWidth = sideBySideWidths(perRow, width, GAP);
  const blocks: Block[] = [];
  let pending: Content[] = [];
  const closeRow = () => {
    if (pending.length === 0) return;
    while (pending.length < perRow) pending.push({ width: boxWidth, text: '' });
    blocks.push({ content: [{ columns: pending, columnGap: GAP, margin: [0, 0, 0, 6] }] });
    pending = [];
  };
  boxes.forEach((box, index) => {
    if (box.pleineLargeur) {
      closeRow();
      blocks.push(fullWidthBlock(box, index, width));
      return;
    }
    pending.push({ width: boxWidth, ...normalBox(box, index, boxWidth) });
    if (pending.length === perRow) closeRow();
  });
  closeRow();
  return blocks;
}
