import { nowIso } from '../platform/clock';
import { randomHex } from '../platform/random';
import { uuidV4 } from '../platform/uuid';
import { inTransaction } from '../store/database';
import { appendInTransaction } from '../store/journal';
import type { RecordStore } from '../store/recordStore';
import type { ChurchSettings } from '../shell/churchSettings';
import type { UserAccount } from './account';
import { hashRecoveryCode, newRecoveryCode } from './recoveryCode';
import { hashSecret } from './secretHash';

export const ACCOUNTS_EXIST =
  'des comptes existent déjà sur cet appareil\u00a0; aucun nouveau Propriétaire ne peut être créé.';

/**
 * Creates the owner account and the church settings with their journal entries, in one
 * transaction, with a recovery code that is answered once and stored only as its hash. The
 * hashes are computed before the transaction opens: an await on WebCrypto inside it would
 * close it.
 */
export async function createOwnerAccount(
  store: RecordStore,
  identifiant: string,
  pin: string,
  settings: ChurchSettings,
): Promise<{ compte: UserAccount; codeSecours: string }> {
  const sel = randomHex(16);
  const pinHash = await hashSecret(pin, sel);
  const codeSecours = newRecoveryCode();
  const recoveryHash = await hashRecoveryCode(codeSecours, sel);
  const id = identifiant.trim();
  const now = nowIso();
  const account: UserAccount = {
    id: uuidV4(),
    identifiant: id,
    nom_affiche: id,
    nom_complet: settings.signataireNom.trim() || id,
    role: 'proprietaire',
    sel_hex: sel,
    pin_hash_hex: pinHash,
    secours_hash_hex: recoveryHash,
    actif: true,
    cree_le: now,
  };
  await inTransaction(store.db, ['comptes', 'parametres', 'journal'], async (tx) => {
    // An owner is created only on a device without accounts, damaged rows included.
    if ((await tx.objectStore('comptes').count()) > 0) throw new Error(ACCOUNTS_EXIST);
    await tx.objectStore('comptes').put(account);
    await tx.objectStore('parametres').put({ cle: 'structure', valeur: settings });
    await appendInTransaction(
      tx,
      {
        utilisateur: id,
        action: 'INITIALISATION',
        cible: 'appareil_maitre',
        details: settings.nomOrganisme,
      },
      now,
      uuidV4,
    );
    await appendInTransaction(
      tx,
      { utilisateur: id, action: RECOVERY_CODE_ISSUED, cible: id, details: 'creation' },
      now,
      uuidV4,
    );
  });
  return { compte: account, codeSecours };
}

/** The journal action of a recovery code handed to the owner. */
export const RECOVERY_CODE_ISSUED = 'CODE_SECOURS_REMIS';
