import { INVITATIONS_KEY, readInvitationList, type Invitation } from '../../access/invitations';
import { moduleTables } from '../../modules/catalogue';
import type { StoredRecord } from '../../modules/types';
import { identity } from '../../platform/identity';
import { readChurchSettings, type ChurchSettings } from '../../shell/churchSettings';
import type { RecordStore } from '../../store/recordStore';
import type { Tombstone } from '../../store/schema';
import { operationalTables } from '../../training/operationalTables';

/** What the main device hands to its LAN server: everything collaborators may need. */
export interface Snapshot {
  app_nom: string;
  app_version: string;
  identifiant_paquet: string;
  structure: ChurchSettings;
  comptes: unknown[];
  invitations: Invitation[];
  tables: Record<string, StoredRecord[]>;
  tombstones: Tombstone[];
}

export interface SnapshotParts {
  storedSettings: unknown;
  settingsInMemory: ChurchSettings;
  storedInvitations: unknown;
  invitationsInMemory: readonly Invitation[];
  comptes: unknown[];
  /** The operational records of each module table. */
  tables: Record<string, readonly StoredRecord[]>;
  tombstones: Tombstone[];
}

/** An invitation with its expiry in milliseconds, taken from `expire_le` when missing. */
export function withExpiryMs(invitation: Invitation): Invitation {
  if (Number.isSafeInteger(invitation.expire_le_ms)) return invitation;
  const parsed = Date.parse(invitation.expire_le);
  return Number.isNaN(parsed) ? invitation : { ...invitation, expire_le_ms: parsed };
}

/**
 * The snapshot: the stored settings over their defaults (those in memory when none are
 * stored), every account with its salts and hashes, the stored invitations (those in memory
 * when none are stored) with their expiry in milliseconds, the operational records of the
 * five module tables (training records never leave the device) and the deletion markers.
 */
export function snapshotOf(parts: SnapshotParts): Snapshot {
  const invitations =
    parts.storedInvitations === undefined
      ? [...parts.invitationsInMemory]
      : readInvitationList(parts.storedInvitations);
  const tables: Record<string, StoredRecord[]> = {};
  for (const table of moduleTables) tables[table] = [...(parts.tables[table] ?? [])];
  return {
    app_nom: identity.nom,
    app_version: identity.version,
    identifiant_paquet: identity.identifiantPaquet,
    structure:
      parts.storedSettings === undefined
        ? parts.settingsInMemory
        : readChurchSettings(parts.storedSettings),
    comptes: parts.comptes,
    invitations: invitations.map(withExpiryMs),
    tables,
    tombstones: parts.tombstones,
  };
}

/** Reads the store and builds the snapshot's JSON text. */
export async function buildSnapshotText(
  store: RecordStore,
  settingsInMemory: ChurchSettings,
  invitationsInMemory: readonly Invitation[],
): Promise<string> {
  const tables = await operationalTables(store);
  const snapshot = snapshotOf({
    storedSettings: await store.readValue('parametres', 'structure'),
    settingsInMemory,
    storedInvitations: await store.readValue('meta', INVITATIONS_KEY),
    invitationsInMemory,
    comptes: await store.readAll('comptes'),
    tables,
    tombstones: await store.readTombstones(),
  });
  return JSON.stringify(snapshot);
}
