import type { RecordStore } from '../store/recordStore';
import type { UserAccount } from './account';
import { RECOVERY_CODE_ISSUED } from './ownerAccount';
import { isSixDigitPin } from './pinInput';
import { hashRecoveryCode, newRecoveryCode, normaliseRecoveryCode } from './recoveryCode';
import { hashSecret } from './secretHash';

export const NO_RECOVERY_CODE =
  "Aucun code de secours n'existe pour ce compte : demandez au Propriétaire de vous aider.";
export const RECOVERY_CODE_FORMAT =
  'Le code de secours comporte 16 caractères, en 4 groupes de 4 (lettres et chiffres).';
export const WRONG_RECOVERY_CODE = 'Code de secours incorrect.';
export const NEW_PIN_FORMAT = 'Le nouveau code PIN doit comporter exactement 6 chiffres.';
export const PINS_DIFFER =
  'Les deux codes PIN ne correspondent pas : saisissez le même code deux fois.';

/** The journal action of a PIN replaced with the recovery code. */
export const PIN_RESET = 'REINITIALISATION_PIN';

export type PinResetAnswer =
  | { ok: true; compte: UserAccount; codeSecours: string }
  | { ok: false; champ: 'code' | 'pin' | 'confirmation'; message: string };

/** The checks of the recovery form that need no hash, in the order of its fields. */
export function pinResetInputError(
  account: UserAccount,
  code: string,
  pin: string,
  confirmation: string,
): { champ: 'code' | 'pin' | 'confirmation'; message: string } | null {
  if (!account.secours_hash_hex) return { champ: 'code', message: NO_RECOVERY_CODE };
  if (normaliseRecoveryCode(code) === null) return { champ: 'code', message: RECOVERY_CODE_FORMAT };
  if (!isSixDigitPin(pin)) return { champ: 'pin', message: NEW_PIN_FORMAT };
  if (pin !== confirmation) return { champ: 'confirmation', message: PINS_DIFFER };
  return null;
}

/**
 * Sets a new PIN with the recovery code. The code is used up: a new one is drawn and answered
 * once. The account and its journal entry are written in one transaction, the hashes computed
 * before it opens.
 */
export async function resetPinWithRecoveryCode(
  store: RecordStore,
  account: UserAccount,
  code: string,
  pin: string,
  confirmation: string,
): Promise<PinResetAnswer> {
  const problem = pinResetInputError(account, code, pin, confirmation);
  if (problem) return { ok: false, ...problem };
  if ((await hashRecoveryCode(code, account.sel_hex)) !== account.secours_hash_hex) {
    return { ok: false, champ: 'code', message: WRONG_RECOVERY_CODE };
  }
  const codeSecours = newRecoveryCode();
  const compte: UserAccount = {
    ...account,
    pin_hash_hex: await hashSecret(pin, account.sel_hex),
    secours_hash_hex: await hashRecoveryCode(codeSecours, account.sel_hex),
  };
  await store.putWithJournal(
    'comptes',
    { ...compte },
    {
      utilisateur: account.identifiant,
      action: PIN_RESET,
      cible: account.identifiant,
      details: 'code_secours;nouveau_code_secours_remis',
    },
  );
  return { ok: true, compte, codeSecours };
}

/**
 * Gives an owner who has none (an installation set up before recovery codes existed) a
 * recovery code, journalled; answers it to show once.
 */
export async function issueRecoveryCode(
  store: RecordStore,
  account: UserAccount,
): Promise<{ compte: UserAccount; codeSecours: string }> {
  const codeSecours = newRecoveryCode();
  const compte: UserAccount = {
    ...account,
    secours_hash_hex: await hashRecoveryCode(codeSecours, account.sel_hex),
  };
  await store.putWithJournal(
    'comptes',
    { ...compte },
    {
      utilisateur: account.identifiant,
      action: RECOVERY_CODE_ISSUED,
      cible: account.identifiant,
      details: 'compte_existant',
    },
  );
  return { compte, codeSecours };
}
