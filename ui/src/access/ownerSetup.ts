import type { SafeStorage } from '../platform/storage';
import type { ChurchSettings } from '../shell/churchSettings';
import { countryByCode, countrySettings } from '../shell/countries';
import { isSixDigitPin } from './pinInput';

export const SETUP_DRAFT_KEY = 'orvane-assistant-draft-v1';

/** What the set-up form keeps between visits; the PIN is never part of it. */
export interface SetupDraft {
  etape: 1 | 2;
  identifiant: string;
  nomOrganisme: string;
  paysCode: string;
  villeSignature: string;
  signataireNom: string;
  signataireFonction: string;
}

export const emptySetupForm: SetupDraft = {
  etape: 1,
  identifiant: 'proprietaire',
  nomOrganisme: '',
  paysCode: 'CG',
  villeSignature: 'Brazzaville',
  signataireNom: '',
  // A church signs as its pastor: the form proposes it, the owner may type another function.
  signataireFonction: 'Le Pasteur',
};

const textKeys = [
  'identifiant',
  'nomOrganisme',
  'paysCode',
  'villeSignature',
  'signataireNom',
  'signataireFonction',
] as const;

/** The stored draft over the form's defaults; each key only when it has the right type. */
export function readSetupDraft(storage: SafeStorage): SetupDraft {
  const form: SetupDraft = { ...emptySetupForm };
  let parsed: unknown;
  try {
    parsed = JSON.parse(storage.get(SETUP_DRAFT_KEY) ?? 'null');
  } catch {
    return form;
  }
  if (parsed === null || typeof parsed !== 'object') return form;
  const draft = parsed as Record<string, unknown>;
  if (draft.etape === 1 || draft.etape === 2) form.etape = draft.etape;
  for (const key of textKeys) {
    const value = draft[key];
    if (typeof value === 'string') form[key] = value;
  }
  return form;
}

export function writeSetupDraft(storage: SafeStorage, form: SetupDraft): void {
  const draft: Record<string, string | number> = { etape: form.etape };
  for (const key of textKeys) draft[key] = form[key];
  storage.set(SETUP_DRAFT_KEY, JSON.stringify(draft));
}

export const PIN_SIX_DIGITS = 'Le code PIN doit comporter exactement 6 chiffres.';
export const PIN_CONFIRMATION_DIFFERS =
  'Les deux codes PIN ne correspondent pas : saisissez le même code deux fois.';

/** The field of the set-up form that a message is about: it takes the focus. */
export type SetupField = 'identifiant' | 'pin' | 'confirmation';

/** The first failing check of the set-up form, with its field, or null. */
export function ownerSetupError(
  identifiant: string,
  pin: string,
  confirmation: string,
): { champ: SetupField; message: string } | null {
  if (identifiant.trim() === '') {
    return { champ: 'identifiant', message: "L'identifiant Propriétaire est obligatoire." };
  }
  if (!isSixDigitPin(pin)) return { champ: 'pin', message: PIN_SIX_DIGITS };
  if (confirmation !== pin) return { champ: 'confirmation', message: PIN_CONFIRMATION_DIFFERS };
  return null;
}

/**
 * What the PIN field says while it is typed: nothing is taken out behind the person's back, a
 * letter or a seventh digit is pointed out at once, and nothing is said once six digits are
 * there.
 */
export function pinTypingMessage(pin: string): string | null {
  if (/\D/.test(pin))
    return 'Le code PIN ne contient que des chiffres : retirez les lettres et les signes.';
  if (pin.length > 6) return 'Le code PIN comporte 6 chiffres, pas plus.';
  return null;
}

/** The church settings that the set-up form writes. */
export function ownerSetupSettings(form: SetupDraft): ChurchSettings {
  return {
    nomOrganisme: form.nomOrganisme.trim() || 'Mon Entreprise',
    niveaux: [],
    ...countrySettings(countryByCode(form.paysCode)),
    villeSignature: form.villeSignature.trim() || 'Brazzaville',
    signataireTitre: '',
    signataireNom: form.signataireNom.trim(),
    signataireFonction: form.signataireFonction.trim() || 'Le Responsable',
    afficherLogo: false,
    apposerSignature: false,
    apposerCachet: false,
  };
}
