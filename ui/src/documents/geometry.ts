import type { DocumentType, Orientation } from './types';

/** Fixed measures of an A4 page in one orientation. */
export interface PageGeometry {
  /** Page size in points. */
  largeurPage: number;
  hauteurPage: number;
  /** Width between the PDF margins, in points. */
  largeurUtile: number;
  margePdf: number;
  /** Page margin of the printed HTML page, in millimetres. */
  margeCssMm: number;
  colonnesListe: number;
  champsVierge: number;
  taillePolicePdf: number;
}

export const PAGE_GEOMETRY: Readonly<Record<Orientation, PageGeometry>> = {
  portrait: {
    largeurPage: 595.28,
    hauteurPage: 841.89,
    largeurUtile: 539,
    margePdf: 28,
    margeCssMm: 12,
    colonnesListe: 6,
    champsVierge: 5,
    taillePolicePdf: 9,
  },
  landscape: {
    largeurPage: 841.89,
    hauteurPage: 595.28,
    largeurUtile: 786,
    margePdf: 28,
    margeCssMm: 10,
    colonnesListe: 9,
    champsVierge: 8,
    taillePolicePdf: 8.5,
  },
};

export const RECOMMENDED_ORIENTATION: Readonly<Record<DocumentType, Orientation>> = {
  fiche: 'portrait',
  liste: 'landscape',
  vierge: 'landscape',
};

/** "Portrait (A4 vertical)" / "Paysage (A4 horizontal)". */
export function orientationLabel(o: Orientation): string {
  return o === 'landscape' ? 'Paysage (A4 horizontal)' : 'Portrait (A4 vertical)';
}

/** "Portrait" / "Paysage". */
export function orientationShortLabel(o: Orientation): string {
  return o === 'landscape' ? 'Paysage' : 'Portrait';
}

/** "A4 Portrait · Page 2 sur 3": the running footer of PDF pages and viewer pages. */
export function pageFooterText(o: Orientation, page: number, total: number): string {
  return `A4 ${orientationShortLabel(o)} · Page ${page} sur ${total}`;
}

export function isOrientation(value: unknown): value is Orientation {
  return value === 'portrait' || value === 'landscape';
}
