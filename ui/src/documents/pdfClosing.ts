import {
  AMOUNT_LEAD,
  BLUE,
  shownImage,
  signatoryFunction,
  signatoryName,
  signatureCity,
} from './documentStyle';
import { BLOCK_ID } from './pdfBlocks';
import { framedBox, type Content } from './pdfLayout';
import type { DocumentDescription } from './types';

const SIGNATURE_WIDTH = 240;

export function amountBox(text: string, width: number): Content {
  return framedBox(
    {
      text: [
        { text: `${AMOUNT_LEAD} `, bold: true, color: BLUE },
        { text: `${text}.`, bold: true, color: '#111318' },
      ],
      fontSize: 9.2,
      id: BLOCK_ID.amount,
    },
    '#EEF2FF',
    0.8,
    BLUE,
    [8, 6, 8, 6],
    width,
    [0, 6, 0, 6],
  );
}

export function signatureBlock(d: DocumentDescription, width: number): Content {
  const s = d.structure;
  const sig = shownImage(s.apposerSignature, s.signatureDataUrl);
  const stamp = shownImage(s.apposerCachet, s.cachetDataUrl);
  const stack: Content[] = [
    {
      text: `Fait à ${signatureCity(d)}, le ${d.dateDocument}`,
      fontSize: 8.5,
      color: '#475569',
      margin: [0, 0, 0, 5],
      id: BLOCK_ID.signature,
    },
    { text: signatoryFunction(d), bold: true, fontSize: 10, margin: [0, 0, 0, 8] },
  ];
  if (sig || stamp) {
    const images: Content[] = [];
    if (sig) images.push({ width: 'auto', image: sig, fit: [105, 64] });
    if (stamp) images.push({ width: 'auto', image: stamp, fit: [72, 72] });
    stack.push({
      columns: [{ width: '*', text: '' }, ...images, { width: '*', text: '' }],
      columnGap: 8,
      margin: [0, 2, 0, 6],
    });
    stack.push({
      text: 'Signature importée',
      fontSize: 7,
      color: '#64748B',
      italics: true,
      margin: [0, 0, 0, 4],
    });
  } else {
    stack.push({
      text: 'Signature et cachet',
      fontSize: 8,
      color: '#5A6070',
      margin: [0, 18, 0, 32],
    });
  }
  const name = signatoryName(d);
  if (name) stack.push({ text: name, bold: true, fontSize: 10, color: BLUE });
  return {
    unbreakable: true,
    stack: [
      {
        columns: [
          { width: width - SIGNATURE_WIDTH, text: '' },
          { width: SIGNATURE_WIDTH, stack, alignment: 'center' },
        ],
        columnGap: 0,
      },
    ],
    margin: [0, 18, 0, 0],
  };
}

/** The closing of a document: its amount in words and its signature block, when it has them. */
export function closingBlocks(d: DocumentDescription, width: number): Content[] {
  const blocks: Content[] = [];
  if (d.mentionSommeEnLettres) blocks.push(amountBox(d.mentionSommeEnLettres, width));
  if (d.signable) blocks.push(signatureBlock(d, width));
  return blocks;
}
