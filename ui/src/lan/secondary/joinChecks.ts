import { isSixDigitPin } from '../../access/pinInput';

/** Fields of the join page, in their order on the page. */
export type JoinField =
  | 'code'
  | 'identifiant'
  | 'motDePasse'
  | 'pin'
  | 'nouveauMdp'
  | 'confirmMdp'
  | 'nouveauPin'
  | 'confirmPin';

export interface Refusal {
  message: string;
  champ: JoinField;
}

export const CODE_FORMAT =
  "Saisissez le code d'invitation à 6 chiffres fourni par le Propriétaire.";

export function invitationCodeRefusal(typed: string): Refusal | null {
  return /^\d{6}$/.test(typed.trim()) ? null : { message: CODE_FORMAT, champ: 'code' };
}

export interface LoginForm {
  identifiant: string;
  motDePasse: string;
  pin: string;
  nouveauMdp: string;
  confirmMdp: string;
  nouveauPin: string;
  confirmPin: string;
}

/** The identifier and PIN every login needs, checked first. */
export function loginRefusal(form: LoginForm): Refusal | null {
  if (form.identifiant.trim().toLowerCase() === '') {
    return { message: 'Saisissez votre identifiant collaborateur.', champ: 'identifiant' };
  }
  if (!isSixDigitPin(form.pin)) {
    return { message: 'Saisissez votre code PIN à 6 chiffres.', champ: 'pin' };
  }
  return null;
}

/**
 * The personal password and PIN of a first access, checked in this order: length,
 * confirmation and difference of the password (from the initial one, when the account has
 * one), then six digits, confirmation and difference of the PIN.
 */
export function firstAccessRefusal(form: LoginForm, hasPassword: boolean): Refusal | null {
  if (form.nouveauMdp.length < 6) {
    return {
      message: 'Votre nouveau mot de passe personnel doit contenir au moins 6 caractères.',
      champ: 'nouveauMdp',
    };
  }
  if (form.confirmMdp !== form.nouveauMdp) {
    return {
      message: 'La confirmation du nouveau mot de passe ne correspond pas.',
      champ: 'confirmMdp',
    };
  }
  if (hasPassword && form.nouveauMdp === form.motDePasse) {
    return {
      message: 'Choisissez un mot de passe différent du mot de passe initial.',
      champ: 'nouveauMdp',
    };
  }
  if (!isSixDigitPin(form.nouveauPin)) {
    return {
      message: 'Votre nouveau PIN personnel doit comporter exactement 6 chiffres.',
      champ: 'nouveauPin',
    };
  }
  if (form.confirmPin !== form.nouveauPin) {
    return { message: 'La confirmation du nouveau PIN ne correspond pas.', champ: 'confirmPin' };
  }
  if (form.nouveauPin === form.pin) {
    return {
      message: 'Choisissez un PIN personnel différent du PIN initial.',
      champ: 'nouveauPin',
    };
  }
  return null;
}
