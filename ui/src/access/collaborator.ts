import type { UserAccount } from './account';
import { isSixDigitPin } from './pinInput';
import type { SecretHash } from './secretHash';

export const PASSWORD_MIN_LENGTH = 6;

export type CollaboratorRole = 'gestionnaire' | 'operateur' | 'lecteur';

/** The roles the owner may give, with the words of the role list. */
export const collaboratorRoles: readonly { role: CollaboratorRole; libelle: string }[] = [
  { role: 'gestionnaire', libelle: 'Gestionnaire (écriture + suppression + audit)' },
  { role: 'operateur', libelle: 'Opérateur (saisie, sans suppression)' },
  { role: 'lecteur', libelle: 'Lecteur (consultation seule)' },
];

/** What the creation form holds. The password and PIN leave it only as hashes. */
export interface CollaboratorForm {
  nomComplet: string;
  identifiant: string;
  pin: string;
  motDePasse: string;
  telephone: string;
  role: string;
  nomWifi: string;
}

export type CollaboratorField = 'nomComplet' | 'identifiant' | 'pin' | 'motDePasse';

export interface FormRefusal {
  message: string;
  /** The first field to correct, in the form's order. */
  champ: CollaboratorField;
}

export const INCOMPLETE_FORM =
  "Saisissez le nom complet, l'identifiant, un mot de passe initial (6 caractères min.) et un PIN initial à 6 chiffres.";
export const DUPLICATE_IDENTIFIER = 'Cet identifiant existe déjà sur cet appareil.';

/** The identifier as stored: trimmed and in lower case. */
export function normalIdentifier(typed: string): string {
  return typed.trim().toLowerCase();
}

/** Whether a row of the accounts table, even a damaged one, holds this identifier. */
export function identifierTaken(identifiant: string, rows: readonly unknown[]): boolean {
  const wanted = normalIdentifier(identifiant);
  return rows.some((row) => {
    const held = (row as { identifiant?: unknown } | null)?.identifiant;
    return typeof held === 'string' && held.toLowerCase() === wanted;
  });
}

/**
 * Why the form cannot create an account, or null. The password counts its UTF-16 units as
 * typed, blanks included; the identifier is compared without case with every account.
 */
export function collaboratorFormRefusal(
  form: CollaboratorForm,
  accountRows: readonly unknown[],
): FormRefusal | null {
  const missing: [CollaboratorField, boolean][] = [
    ['nomComplet', form.nomComplet.trim() === ''],
    ['identifiant', form.identifiant.trim() === ''],
    ['pin', !isSixDigitPin(form.pin)],
    ['motDePasse', form.motDePasse.length < PASSWORD_MIN_LENGTH],
  ];
  const first = missing.find(([, bad]) => bad);
  if (first) return { message: INCOMPLETE_FORM, champ: first[0] };
  if (identifierTaken(form.identifiant, accountRows)) {
    return { message: DUPLICATE_IDENTIFIER, champ: 'identifiant' };
  }
  return null;
}

/** A role of the list; anything else (the owner's role included) gives an operator. */
export function collaboratorRole(value: string): CollaboratorRole {
  return collaboratorRoles.some((r) => r.role === value)
    ? (value as CollaboratorRole)
    : 'operateur';
}

export interface Secrets {
  sel: string;
  pinHash: SecretHash;
  motDePasseHash: SecretHash;
}

/** The new account: active, first access pending, secrets only as hashes. */
export function collaboratorAccount(
  form: CollaboratorForm,
  secrets: Secrets,
  id: string,
  creeLe: string,
): UserAccount {
  const identifiant = normalIdentifier(form.identifiant);
  return {
    id,
    identifiant,
    nom_affiche: identifiant,
    nom_complet: form.nomComplet.trim(),
    role: collaboratorRole(form.role),
    sel_hex: secrets.sel,
    pin_hash_hex: secrets.pinHash,
    mot_de_passe_hash_hex: secrets.motDePasseHash,
    actif: true,
    premier_acces: true,
    telephone_whatsapp: form.telephone.trim(),
    cree_le: creeLe,
  };
}
