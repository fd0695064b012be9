import { nowIso, nowMs } from '../platform/clock';
import { randomHex } from '../platform/random';
import { uuidV4 } from '../platform/uuid';
import { inTransaction, type Tx } from '../store/database';
import { appendInTransaction } from '../store/journal';
import type { RecordStore } from '../store/recordStore';
import { validAccounts, type UserAccount } from './account';
import {
  collaboratorAccount,
  collaboratorFormRefusal,
  DUPLICATE_IDENTIFIER,
  identifierTaken,
  type CollaboratorField,
  type CollaboratorForm,
} from './collaborator';
import {
  createInvitation,
  INVITATIONS_KEY,
  readInvitationList,
  validateInvitationCode,
  withInvitation,
  type Invitation,
} from './invitations';
import { hashSecret } from './secretHash';

export type TeamResult<T> =
  ({ ok: true; message: string } & T) | { ok: false; message: string; champ?: CollaboratorField };

async function storedInvitations(tx: Tx): Promise<Invitation[]> {
  return readInvitationList((await tx.objectStore('meta').get(INVITATIONS_KEY))?.valeur);
}

function putInvitations(tx: Tx, list: Invitation[]) {
  return tx.objectStore('meta').put({ cle: INVITATIONS_KEY, valeur: list });
}

function journal(tx: Tx, utilisateur: string, action: string, cible: string, details: string) {
  return appendInTransaction(tx, { utilisateur, action, cible, details }, nowIso(), uuidV4);
}

class Refused extends Error {}

/**
 * Creates a collaborator with its first invitation and the journal entry, in one
 * transaction. The secrets are hashed before it opens (a foreign await would close it) and
 * only their hashes are written; the identifier is checked again inside it.
 */
export async function createCollaborator(
  store: RecordStore,
  form: CollaboratorForm,
  actor: string,
  baseAddress: string,
): Promise<
  TeamResult<{ account: UserAccount; invitation: Invitation; invitations: Invitation[] }>
> {
  const refusal = collaboratorFormRefusal(form, await store.readAll('comptes'));
  if (refusal) return { ok: false, message: refusal.message, champ: refusal.champ };
  const sel = randomHex(16);
  const pinHash = await hashSecret(form.pin, sel);
  const motDePasseHash = await hashSecret(form.motDePasse, sel);
  const account = collaboratorAccount(form, { sel, pinHash, motDePasseHash }, uuidV4(), nowIso());
  const invitation = createInvitation(account, baseAddress, nowMs());
  try {
    const invitations = await inTransaction(
      store.db,
      ['comptes', 'meta', 'journal'],
      async (tx) => {
        const rows: unknown[] = await tx.objectStore('comptes').getAll();
        if (identifierTaken(account.identifiant, rows)) throw new Refused();
        await tx.objectStore('comptes').put(account);
        const list = withInvitation(await storedInvitations(tx), invitation);
        await putInvitations(tx, list);
        await journal(tx, actor, 'AJOUT_COLLABORATEUR', account.identifiant, account.role);
        return list;
      },
    );
    return {
      ok: true,
      account,
      invitation,
      invitations,
      message: `Collaborateur créé (premier accès protégé). Invitation ${invitation.code} valable 15 minutes prête.`,
    };
  } catch (error) {
    if (error instanceof Refused) {
      return { ok: false, message: DUPLICATE_IDENTIFIER, champ: 'identifiant' };
    }
    throw error;
  }
}

/** A new 15-minute invitation for an active collaborator; earlier ones stay as they are. */
export async function inviteAgain(
  store: RecordStore,
  account: UserAccount,
  baseAddress: string,
): Promise<TeamResult<{ invitation: Invitation; invitations: Invitation[] }>> {
  if (account.role === 'proprietaire' || account.actif !== true) {
    return { ok: false, message: 'Ce compte a été révoqué par le Propriétaire.' };
  }
  const invitation = createInvitation(account, baseAddress, nowMs());
  const invitations = await inTransaction(store.db, ['meta'], async (tx) => {
    const list = withInvitation(await storedInvitations(tx), invitation);
    await putInvitations(tx, list);
    return list;
  });
  return {
    ok: true,
    invitation,
    invitations,
    message: `Nouvelle invitation 15 minutes générée pour ${account.nom_complet}\u00a0: code ${invitation.code}.`,
  };
}

/**
 * Validates a typed code on the main device: every invitation with that code becomes used,
 * with a journal entry in the invited collaborator's name.
 */
export async function confirmInvitationCode(
  store: RecordStore,
  typed: string,
): Promise<TeamResult<{ invitations: Invitation[] }>> {
  return inTransaction(store.db, ['meta', 'journal'], async (tx) => {
    const check = validateInvitationCode(await storedInvitations(tx), typed, nowMs());
    if (!check.ok) return check;
    await putInvitations(tx, check.invitations);
    const { code, identifiant, nom_complet } = check.invitation;
    await journal(tx, identifiant, 'INVITATION_VALIDEE', code, '15min_ok');
    return {
      ok: true as const,
      invitations: check.invitations,
      message: `Invitation ${code} vérifiée et validée pour ${nom_complet} (${identifiant}). Ce collaborateur peut se connecter.`,
    };
  });
}

/** Revokes or reactivates a collaborator; the owner's account can never be revoked. */
export async function setCollaboratorActive(
  store: RecordStore,
  accountId: string,
  actif: boolean,
  actor: string,
): Promise<TeamResult<{ account: UserAccount }>> {
  return inTransaction(store.db, ['comptes', 'journal'], async (tx) => {
    const [stored] = validAccounts([await tx.objectStore('comptes').get(accountId)]);
    if (!stored) return { ok: false as const, message: 'Compte introuvable sur cet appareil.' };
    if (stored.role === 'proprietaire') {
      return { ok: false as const, message: 'Le compte du Propriétaire ne peut pas être révoqué.' };
    }
    const account = { ...stored, actif };
    await tx.objectStore('comptes').put(account);
    await journal(
      tx,
      actor,
      actif ? 'REACTIVATION_COLLAB' : 'REVOCATION_COLLAB',
      account.identifiant,
      account.role,
    );
    return {
      ok: true as const,
      account,
      message: actif
        ? `Compte ${account.identifiant} réactivé.`
        : `Accès de ${account.identifiant} révoqué immédiatement.`,
    };
  });
}
