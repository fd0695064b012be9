import type { UserAccount } from '../../access/account';
import type { Invitation } from '../../access/invitations';

const isObject = (v: unknown): v is Record<string, unknown> =>
  v !== null && typeof v === 'object' && !Array.isArray(v);

const HEX = /^[0-9a-f]+$/;
const hexOf = (v: unknown, length: number): v is string =>
  typeof v === 'string' && v.length === length && HEX.test(v);

/**
 * The accounts a pull brings back changed. The server changes accounts only when a
 * collaborator personalises a first access: new salt, PIN hash, password hash, first access
 * done. Only those four fields are taken, and only for an account of this device still waiting
 * for its first access: anything else the owner changed meanwhile (a revocation the server did
 * not take because its own change was pending) stays, and no other account's secrets can be
 * replaced from the network.
 */
export function personalisedAccounts(
  local: readonly UserAccount[],
  pulled: unknown,
): UserAccount[] {
  if (!Array.isArray(pulled)) return [];
  const changed: UserAccount[] = [];
  for (const value of pulled as unknown[]) {
    if (!isObject(value) || value.premier_acces !== false) continue;
    const account = local.find((a) => a.id === value.id);
    if (!account || account.premier_acces !== true) continue;
    const { sel_hex, pin_hash_hex, mot_de_passe_hash_hex } = value;
    if (!hexOf(sel_hex, 32) || !hexOf(pin_hash_hex, 64)) continue;
    if (!(mot_de_passe_hash_hex === '' || hexOf(mot_de_passe_hash_hex, 64))) continue;
    changed.push({
      ...account,
      sel_hex,
      pin_hash_hex,
      mot_de_passe_hash_hex,
      premier_acces: false,
    });
  }
  return changed;
}

/** Statuses the server writes, and those it may still change. */
const SERVER_STATUSES = new Set(['reservee', 'consommee', 'expiree']);
const OPEN_STATUSES = new Set(['active', 'reservee']);

/**
 * The invitation list with the statuses the server wrote (redeemed, used, expired), matched by
 * code and collaborator. Invitations created here since the last push stay; an invitation
 * already used or cancelled here is never reopened. Null when nothing changes.
 */
export function invitationsWithServerStatus(
  local: readonly Invitation[],
  pulled: unknown,
): Invitation[] | null {
  if (!Array.isArray(pulled)) return null;
  const server = (pulled as unknown[]).filter(isObject);
  let changed = false;
  const next = local.map((invitation) => {
    if (!OPEN_STATUSES.has(invitation.statut)) return invitation;
    const match = server.find(
      (s) => s.code === invitation.code && s.collaborateur_id === invitation.collaborateur_id,
    );
    const statut = match?.statut;
    if (typeof statut !== 'string' || !SERVER_STATUSES.has(statut) || statut === invitation.statut)
      return invitation;
    changed = true;
    return { ...invitation, statut };
  });
  return changed ? next : null;
}
