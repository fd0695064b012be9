import type { ChurchSettings } from '../shell/churchSettings';

export type Orientation = 'portrait' | 'landscape';
export type DocumentType = 'fiche' | 'liste' | 'vierge';
export type HorizontalAlign = 'left' | 'center' | 'right';
export type VerticalAlign = 'top' | 'middle' | 'bottom';
export type Density = 'compact' | 'normal' | 'confort';

/** The alignment of one table cell; every property is optional. */
export interface CellAlignment {
  h?: HorizontalAlign;
  v?: VerticalAlign;
  pad?: Density;
}

/** A cell alignment with every property decided. */
export interface ResolvedAlignment {
  h: HorizontalAlign;
  v: VerticalAlign;
  pad: Density;
}

export interface FieldBox {
  libelle: string;
  valeur: string;
  estMontant: boolean;
  pleineLargeur: boolean;
}

export interface DocumentSection {
  titre: string;
  paragraphes: string[];
  points?: string[];
  tableau?: { entetes: string[]; lignes: string[][] };
  encadre?: 'simple' | 'juridique';
}

/**
 * One A4 document, ready to draw: every text is already formatted for display. The HTML
 * page, the PDF and the on-screen viewer are all drawn from it.
 */
export interface DocumentDescription {
  titre: string;
  sousTitre?: string;
  reference?: string;
  dateDocument: string;
  structure: ChurchSettings;
  orientation?: Orientation;
  pairesFiche?: FieldBox[];
  entetes: string[];
  lignes: string[][];
  ligneTotaux?: string[];
  alignements?: HorizontalAlign[];
  alignementsEntetes?: CellAlignment[];
  alignementsCellules?: CellAlignment[][];
  densiteTableau?: Density;
  sections?: DocumentSection[];
  mentionSommeEnLettres?: string;
  signable: boolean;
}

/**
 * The viewer's certificate mode: a training title issued by the application's maker, drawn
 * with the issuer's header and signature instead of the church's.
 */
export interface CertificateMode {
  apprenant: string;
  /** The body text, in the viewer's short wording. */
  texte: string;
  /** "JJ/MM/AAAA": the pass date; the issue date is the description's `dateDocument`. */
  dateReussite: string;
  emetteur: {
    marque: string;
    slogan: string;
    contact: string;
    ville: string;
    signataire: string;
    /** Data URLs of the issuer's images, when they could be read. */
    logo: string | null;
    signature: string | null;
    cachet: string | null;
  };
}
