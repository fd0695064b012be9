import type { SafeStorage } from '../platform/storage';
import type { UserAccount } from './account';

export const SESSION_KEY = 'orvane-session-uid';

export const INACTIVITY_LIMIT_MS = 15 * 60 * 1000;
export const INACTIVITY_CHECK_MS = 15 * 1000;

export const REASON_STARTUP =
  'Saisissez votre code PIN à 6 chiffres pour accéder à vos données locales.';
export const REASON_INACTIVITY = "Verrouillage automatique après 15 minutes d'inactivité.";
export const REASON_BACKGROUND = 'Verrouillage automatique après 15 minutes en arrière-plan.';
export const REASON_MANUAL = 'Session verrouillée manuellement.';

export type StartupSession =
  | { etat: 'sans-compte' }
  | { etat: 'comptes-endommages' }
  | { etat: 'ouverte'; compte: UserAccount }
  | { etat: 'verrouillee'; compte: UserAccount; raison: string };

/**
 * The first screen's session: set-up (only when the accounts table is truly empty), a
 * resumed session, or the lock screen. When rows exist but none is a usable account, the
 * lock screen stays, with nobody to unlock it: a set-up there would let anyone at the
 * machine make themselves owner of the existing data.
 */
export function startupSession(
  accounts: readonly UserAccount[],
  storedUid: string | null,
  damagedRows = 0,
): StartupSession {
  if (accounts.length === 0) {
    return damagedRows > 0 ? { etat: 'comptes-endommages' } : { etat: 'sans-compte' };
  }
  const resumed = accounts.find((a) => a.id === storedUid && a.actif === true);
  if (resumed) return { etat: 'ouverte', compte: resumed };
  return { etat: 'verrouillee', compte: accounts[0], raison: REASON_STARTUP };
}

export function openSession(storage: SafeStorage, account: UserAccount): void {
  storage.set(SESSION_KEY, account.id);
}

export function closeSession(storage: SafeStorage): void {
  storage.remove(SESSION_KEY);
}

/** When an open session ends by itself, and the texts it ends with. */
export interface AutoLockRule {
  limiteMs: number;
  raisonInactivite: string;
  raisonArrierePlan: string;
}

/** The main device locks after 15 minutes. */
export const MAIN_DEVICE_RULE: AutoLockRule = {
  limiteMs: INACTIVITY_LIMIT_MS,
  raisonInactivite: REASON_INACTIVITY,
  raisonArrierePlan: REASON_BACKGROUND,
};

/** A secondary device closes its Wi-Fi session after 5 minutes. */
export const SECONDARY_DEVICE_RULE: AutoLockRule = {
  limiteMs: 5 * 60 * 1000,
  raisonInactivite: "Session Wi-Fi expirée après 5 minutes d'inactivité.",
  raisonArrierePlan: "Session Wi-Fi fermée après 5 minutes d'inactivité.",
};

/** The limit or more since the last key or pointer press. */
export function inactivityDue(
  lastActivityMs: number,
  nowMs: number,
  limitMs = INACTIVITY_LIMIT_MS,
): boolean {
  return nowMs - lastActivityMs >= limitMs;
}

/** The limit or more spent hidden. */
export function backgroundDue(
  hiddenSinceMs: number | null,
  nowMs: number,
  limitMs = INACTIVITY_LIMIT_MS,
): boolean {
  return hiddenSinceMs !== null && nowMs - hiddenSinceMs >= limitMs;
}
