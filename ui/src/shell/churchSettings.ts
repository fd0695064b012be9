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

/**
 * The stored object laid over the defaults: stored keys win, missing keys take their
 * default. Anything that is not an object gives the defaults.
 */
export function readChurchSettings(stored: unknown): ChurchSettings {
  const base: ChurchSettings = { ...defaultChurchSettings, niveaux: [] };
  if (stored === null || typeof stored !== 'object' || Array.isArray(stored)) return base;
  return { ...base, ...(stored as Partial<ChurchSettings>) };
}
