import type { StoredRecord } from '../modules/types';
import { nowIso } from '../platform/clock';
import { uuidV4 } from '../platform/uuid';
import type { RecordStore } from '../store/recordStore';
import type { ConflictChoice, ConflictEntry } from './conflicts';
import { errorSentence, syncMessages } from './messages';

/** A record's version for the conflict table and the resolution: 1 when it carries none. */
export function displayedVersion(record: StoredRecord): number {
  const v: unknown = record.version_enregistrement;
  const n = typeof v === 'number' ? v : typeof v === 'string' ? Number(v) : NaN;
  return Number.isFinite(n) && n >= 1 ? n : 1;
}

/** The record a resolution writes: the chosen side, one version above both, a new operation. */
export function resolvedRecord(
  entry: ConflictEntry,
  choice: ConflictChoice,
  now: string,
  newOp: string,
): StoredRecord {
  const chosen = choice === 'local' ? entry.local : entry.distant;
  const version = Math.max(displayedVersion(entry.local), displayedVersion(entry.distant)) + 1;
  return { ...chosen, version_enregistrement: version, op_uuid: newOp, modifie_le: now };
}

export interface ResolveDependencies {
  store: RecordStore;
  user: string;
  now?: () => string;
  newId?: () => string;
}

/**
 * Settles a conflict on this device: the chosen record is written whole with the new version
 * (no "MODIFICATION" entry, no change of deletion markers) and one journal entry names the
 * choice. A failure leaves the entry to be tried again.
 */
export async function resolveConflict(
  deps: ResolveDependencies,
  entry: ConflictEntry,
  choice: ConflictChoice,
): Promise<{ ok: boolean; message: string }> {
  const record = resolvedRecord(entry, choice, (deps.now ?? nowIso)(), (deps.newId ?? uuidV4)());
  try {
    await deps.store.putRecordsAsGiven(entry.table, [record], {
      utilisateur: deps.user,
      action: choice === 'local' ? 'CONFLIT_RESOLU_LOCAL' : 'CONFLIT_RESOLU_DISTANT',
      cible: `${entry.table}:${entry.id}`,
      details: `version=${record.version_enregistrement}`,
    });
  } catch (error) {
    return { ok: false, message: syncMessages.resolveFailed(errorSentence(error)) };
  }
  return { ok: true, message: syncMessages.resolved(entry.id, choice) };
}
