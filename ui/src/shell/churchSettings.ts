/** The church's identity and document preferences, stored in `parametres` under "structure". */
export interface ChurchSettings {
  nomOrganisme: string;
  niveaux: string[];
  paysCode: string;
  devise: string;
  mentionsDroite: string;
  villeSignature: string;
  signataireTitre: string;
  signataireNom: string;
  signataireFonction: string;
  afficherLogo: boolean;
  apposerSignature: boolean;
  apposerCachet: boolean;
  logoDataUrl?: string;
  signatureDataUrl?: string;
  cachetDataUrl?: string;
}

export const defaultChurchSettings: Readonly<ChurchSettings> = Object.freeze({
  nomOrganisme: 'Mon Entreprise',
  niveaux: [],
  paysCode: 'CG',
  devise: 'FCFA',
  mentionsDroite: 'République du Congo\nDevise : FCFA (XAF)',
  villeSignature: 'Brazzaville',
  signataireTitre: '',
  signataireNom: '',
  signataireFonction: 'Le Responsable',
  afficherLogo: false,
  apposerSignature: false,
  apposerCachet: false,
});

const TEXT_KEYS = [
  'nomOrganisme',
  'paysCode',
  'devise',
  'mentionsDroite',
  'villeSignature',
  'signataireTitre',
  'signataireNom',
  'signataireFonction',
] as const;

const FLAG_KEYS = ['afficherLogo', 'apposerSignature', 'apposerCachet'] as const;

export const IMAGE_KEYS = ['logoDataUrl', 'signatureDataUrl', 'cachetDataUrl'] as const;
export type ImageKey = (typeof IMAGE_KEYS)[number];

/** A data URL of a PNG, JPEG or WebP image in Base64: the only images documents accept. */
const IMAGE_DATA_URL = /^data:image\/(png|jpeg|webp);base64,[A-Za-z0-9+/]+={0,2}$/;

export function isImageDataUrl(value: unknown): value is string {
  return typeof value === 'string' && IMAGE_DATA_URL.test(value);
}

/**
 * The stored object laid over the defaults: each stored key is kept when it has the right
 * type (texts, booleans, a list of texts, image data URLs), every other key takes its
 * default. Anything that is not an object gives the defaults. Settings come back from
 * backups and other devices, so nothing of them is trusted blindly.
 */
export function readChurchSettings(stored: unknown): ChurchSettings {
  const settings: ChurchSettings = { ...defaultChurchSettings, niveaux: [] };
  if (stored === null || typeof stored !== 'object' || Array.isArray(stored)) return settings;
  const s = stored as Record<string, unknown>;
  for (const key of TEXT_KEYS) {
    const value = s[key];
    if (typeof value === 'string') settings[key] = value;
  }
  for (const key of FLAG_KEYS) {
    const value = s[key];
    if (typeof value === 'boolean') settings[key] = value;
  }
  if (Array.isArray(s.niveaux)) {
    settings.niveaux = s.niveaux.filter((n): n is string => typeof n === 'string');
  }
  for (const key of IMAGE_KEYS) {
    const value = s[key];
    if (isImageDataUrl(value)) settings[key] = value;
  }
  return settings;
}
