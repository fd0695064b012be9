import { BLUE, GOLD } from './documentStyle';
import { BLOCK_ID, type Block } from './pdfBlocks';
import { framedBox, type Content } from './pdfLayout';
import { smallTable } from './pdfTables';
import type { DocumentSection } from './types';

const FRAME_PADDINGS = [8, 6, 8, 6] as const;
const FRAME_LINE = 0.75;

/** A text section: title, paragraphs, points, small table, in a frame when it has one. */
export function sectionBlock(s: DocumentSection, index: number, width: number): Block {
  const inner = s.encadre ? width - 2 * FRAME_LINE - FRAME_PADDINGS[0] - FRAME_PADDINGS[2] : width;
  const stack: Content[] = [
    {
      text: s.titre,
      bold: true,
      fontSize: 10.5,
      color: BLUE,
      margin: [0, 0, 0, 4],
      id: BLOCK_ID.section(index),
    },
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
  if (s.tableau) stack.push(smallTable(s.tableau, inner));
  if (!s.encadre) return { content: [{ stack, margin: [0, 3, 0, 7] }] };
  const juridique = s.encadre === 'juridique';
  return {
    content: [
      framedBox(
        { stack },
        juridique ? '#FFFBEB' : '#F8FAFC',
        FRAME_LINE,
        juridique ? GOLD : '#CBD5E1',
        FRAME_PADDINGS,
        width,
        [0, 3, 0, 7],
      ),
    ],
  };
}
