import { validAccounts, type UserAccount } from '../../access/account';
import { INVITATIONS_KEY, type Invitation } from '../../access/invitations';
import { inTransaction } from '../../store/database';
import type { RecordStore } from '../../store/recordStore';
import type { PulledChange } from './pulledChanges';
import { invitationsWithServerStatus, personalisedAccounts } from './pulledTeam';

/**
 * Applies pulled changes in order through the record store, as local changes are: each gets
 * its journal entry with the collaborator as user, and an operation already applied is left
 * alone. Stops at the first failure; that change and the later ones are answered back so
 * that the next pass tries them again, in the same order.
 */
export async function applyChanges(
  store: RecordStore,
  changes: readonly PulledChange[],
): Promise<{ applied: number; waiting: PulledChange[] }> {
  let applied = 0;
  for (const [index, change] of changes.entries()) {
    try {
      if (change.type === 'upsert') {
        await store.saveRecord(change.table, change.record, change.utilisateur, false);
      } else {
        await store.deleteRecords(change.table, [change.id], change.utilisateur, change.op_uuid);
      }
      applied++;
    } catch {
      return { applied, waiting: changes.slice(index) };
    }
  }
  return { applied, waiting: [] };
}

/** Stores the first accesses personalised on the server; answers how many accounts changed. */
export async function applyPersonalisedAccounts(
  store: RecordStore,
  pulled: unknown,
): Promise<number> {
  if (!Array.isArray(pulled) || pulled.length === 0) return 0;
  const local: UserAccount[] = validAccounts(await store.readAll('comptes'));
  const changed = personalisedAccounts(local, pulled);
  for (const account of changed) {
    await store.putWithJournal(
      'comptes',
      { ...account },
      {
        utilisateur: account.identifiant,
        action: 'PERSONNALISATION_ACCES_WIFI',
        cible: account.identifiant,
        details: 'premier_acces',
      },
    );
  }
  return changed.length;
}

/**
 * Takes the statuses the server wrote into the stored invitation list, read and written in
 * one transaction; answers the new list, or null when nothing changed.
 */
export async function applyInvitationStatuses(
  store: RecordStore,
  pulled: unknown,
  readList: (stored: unknown) => Invitation[],
): Promise<Invitation[] | null> {
  if (!Array.isArray(pulled)) return null;
  return inTransaction(store.db, ['meta'], async (tx) => {
    const meta = tx.objectStore('meta');
    const stored = readList((await meta.get(INVITATIONS_KEY))?.valeur);
    const next = invitationsWithServerStatus(stored, pulled);
    if (next) await meta.put({ cle: INVITATIONS_KEY, valeur: next });
    return next;
  });
}
