import type { Orientation } from '../../documents/types';
import { orientationShortLabel } from '../../documents/geometry';
import type { ChurchSettings, ImageKey } from '../churchSettings';
import { countryByCode, countrySettings, type Country } from '../countries';
import { frenchSpacing } from '../../engine/typography';

export const IMAGE_IMPORTED = 'Visuel importé et activé pour vos documents A4.';
export const MANUSCRIPT_MESSAGE = frenchSpacing(
  'Retour au manuscrit activé : vos documents laissent un espace libre pour signature manuelle.',
);
export const ORIENTATIONS_RESET =
  'Orientations recommandées rétablies (Portrait pour fiches, Paysage pour états et fiches vierges).';

/** "République du Congo (+242 — FCFA)": one entry of the country list. */
export function countryOptionLabel(country: Country): string {
  return `${country.nom} (${country.indicatif} — ${country.deviseAffichee})`;
}

/** The working copy after a country is chosen: currency and header mentions follow it. */
export function withCountry(settings: ChurchSettings, code: string): ChurchSettings {
  return { ...settings, ...countrySettings(countryByCode(code)) };
}

type FlagKey = 'afficherLogo' | 'apposerSignature' | 'apposerCachet';

export interface VisualRow {
  bouton: string;
  image: ImageKey;
  drapeau: FlagKey;
  caseACocher: string;
  /** Widest preview, in pixels (all previews are 34 px high). */
  largeurApercu: number;
  alt: string;
}

export const VISUAL_ROWS: readonly VisualRow[] = [
  {
    bouton: 'Importer mon logo',
    image: 'logoDataUrl',
    drapeau: 'afficherLogo',
    caseACocher: 'Afficher mon logo sur les PDF',
    largeurApercu: 80,
    alt: 'Logo importé',
  },
  {
    bouton: 'Importer ma signature',
    image: 'signatureDataUrl',
    drapeau: 'apposerSignature',
    caseACocher: 'Apposer ma signature',
    largeurApercu: 80,
    alt: 'Signature importée',
  },
  {
    bouton: 'Importer mon cachet',
    image: 'cachetDataUrl',
    drapeau: 'apposerCachet',
    caseACocher: 'Apposer mon cachet',
    largeurApercu: 44,
    alt: 'Cachet importé',
  },
];

/** The settings with an imported image stored under its key and its flag set. */
export function withImage(settings: ChurchSettings, row: VisualRow, dataUrl: string) {
  return { ...settings, [row.image]: dataUrl, [row.drapeau]: true };
}

/** Handwritten signing: the signature and stamp are no longer printed; images stay stored. */
export function backToManuscript(settings: ChurchSettings): ChurchSettings {
  return { ...settings, apposerSignature: false, apposerCachet: false };
}

export const ORIENTATION_ROWS = [
  { libelle: 'Fiches individuelles', type: 'fiche', quoi: 'des fiches individuelles' },
  {
    libelle: 'États récapitulatifs & tableaux',
    type: 'liste',
    quoi: 'des états récapitulatifs',
  },
  { libelle: 'Fiches vierges terrain (PDF)', type: 'vierge', quoi: 'des fiches vierges' },
] as const;

/** "Orientation des fiches individuelles enregistrée : Paysage." */
export function orientationSaved(quoi: string, orientation: Orientation): string {
  return frenchSpacing(`Orientation ${quoi} enregistrée : ${orientationShortLabel(orientation)}.`);
}

/** French agrees the noun with the count: 0 and 1 take the singular. */
function examples(n: number, participle: string): string {
  return n > 1 ? `${n} exemples ${participle}s` : `${n} exemple ${participle}`;
}

export function samplesCreated(n: number): string {
  return `${examples(n, 'créé')}.`;
}

export function samplesErased(n: number): string {
  return `${examples(n, 'supprimé')} (vos fiches réelles sont préservées).`;
}

/** The unit of form display sizes: "dp" in the phone layout, "px" otherwise. */
export function displayUnit(phone: boolean): 'dp' | 'px' {
  return phone ? 'dp' : 'px';
}

/** "Hauteur (44 px)": a slider's label, the size joined to its unit. */
export function sizeLabel(label: string, size: number, unit: 'dp' | 'px'): string {
  return `${label} (${size}\u00A0${unit})`;
}
