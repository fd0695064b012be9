import type { UserAccount } from './account';
import { isSixDigitPin, PIN_LENGTH } from './pinInput';

/** Active accounts, the owner first, then by identifier in French order. */
export function offeredAccounts(accounts: readonly UserAccount[]): UserAccount[] {
  const actifs = accounts.filter((a) => a.actif === true);
  const owners = actifs.filter((a) => a.role === 'proprietaire');
  const others = actifs
    .filter((a) => a.role !== 'proprietaire')
    .sort((a, b) => a.identifiant.localeCompare(b.identifiant, 'fr'));
  return [...owners, ...others];
}

export function initialIdentifier(accounts: readonly UserAccount[]): string {
  return offeredAccounts(accounts)[0]?.identifiant ?? accounts[0]?.identifiant ?? '';
}

export function pinStatusLine(busy: boolean, error: boolean, digits: number): string {
  if (busy) return 'Vérification sécurisée…';
  if (error) return 'Code PIN erroné — saisissez vos 6 chiffres';
  if (digits === 0) return 'Saisissez vos 6 chiffres';
  if (digits < PIN_LENGTH) return `Saisie en cours : ${digits} / 6 chiffres`;
  return '6 / 6 chiffres saisis — prêt à déverrouiller';
}

export type KeypadKey = '0' | '1' | '2' | '3' | '4' | '5' | '6' | '7' | '8' | '9' | 'Effacer';

/** The PIN after a keypad press; a digit does nothing once six are typed. */
export function pressKey(pin: string, key: KeypadKey): string {
  if (key === 'Effacer') return pin.slice(0, -1);
  return pin.length >= PIN_LENGTH ? pin : pin + key;
}

/**
 * The checks that need no hash, in order: the account to hash against, or the message.
 * No hash is computed when one of them fails.
 */
export function accountToCheck(
  accounts: readonly UserAccount[],
  identifiant: string,
  pin: string,
): { compte: UserAccount } | { erreur: string } {
  const wanted = identifiant.trim().toLowerCase();
  if (wanted === '') return { erreur: 'Sélectionnez ou saisissez votre identifiant.' };
  if (!isSixDigitPin(pin)) return { erreur: 'Saisissez votre code PIN personnel à 6 chiffres.' };
  const compte = accounts.find((a) => a.identifiant.toLowerCase() === wanted);
  if (!compte) return { erreur: 'Identifiant introuvable sur cet appareil.' };
  if (compte.actif === false) return { erreur: 'Ce compte a été révoqué par le Propriétaire.' };
  return { compte };
}

export const WRONG_PIN = 'Code PIN incorrect. Veuillez réessayer.';
