import type { CellAlignment, Density, DocumentDescription, HorizontalAlign } from './types';

export const BLUE = '#1D3F91';
export const GOLD = '#E8A808';

/** Cell padding on screen and in the printed page, by density. */
export const SCREEN_PADDING: Readonly<Record<Density, string>> = {
  compact: '6px 9px',
  normal: '10px 12px',
  confort: '14px 16px',
};

/** Whether an image stored in the settings is to be drawn. */
export function shownImage(flag: boolean | undefined, dataUrl: string | undefined): string | null {
  return flag === true && typeof dataUrl === 'string' && dataUrl.trim() !== '' ? dataUrl : null;
}

export function signatureCity(description: DocumentDescription): string {
  const city = (description.structure.villeSignature ?? '').trim();
  return city === '' ? '________' : city;
}

export function signatoryFunction(description: DocumentDescription): string {
  const fn = (description.structure.signataireFonction ?? '').trim();
  return fn === '' ? 'Le Responsable' : fn;
}

/** "<titre> <nom>", or the empty text when both are empty. */
export function signatoryName(description: DocumentDescription): string {
  const s = description.structure;
  return [s.signataireTitre ?? '', s.signataireNom ?? '']
    .map((t) => t.trim())
    .filter((t) => t !== '')
    .join(' ');
}

export const AMOUNT_LEAD = 'Arrêté le présent document à la somme de :';

/** Horizontal alignment of a header cell: its own, else its column's, else left. */
export function headerAlign(description: DocumentDescription, c: number): HorizontalAlign {
  return description.alignementsEntetes?.[c]?.h ?? description.alignements?.[c] ?? 'left';
}

/** A body cell's own alignment object, if it has one. */
export function bodyCellAlignment(
  description: DocumentDescription,
  row: number,
  c: number,
): CellAlignment | undefined {
  return description.alignementsCellules?.[row]?.[c];
}

export function bodyAlign(description: DocumentDescription, row: number, c: number) {
  return bodyCellAlignment(description, row, c)?.h ?? description.alignements?.[c] ?? 'left';
}
