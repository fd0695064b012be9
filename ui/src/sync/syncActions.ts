import { saveFileThroughHost, type SaveAnswer } from '../documents/share';
import { moduleTables } from '../modules/catalogue';
import type { StoredRecord } from '../modules/types';
import { base64FromBytes } from '../platform/base64';
import { now as clockNow } from '../platform/clock';
import type { RecordStore } from '../store/recordStore';
import { readJsonFile } from './chosenFile';
import type { ConflictEntry } from './conflicts';
import { mergeIncomingRecords } from './merge';
import { errorSentence, syncMessages } from './messages';
import {
  buildSyncPackage,
  checkSyncPackage,
  serializeSyncPackage,
  SYNC_MIME,
  syncPackageFileName,
} from './syncPackage';

export interface SyncDependencies {
  store: RecordStore;
  /** The acting account's `identifiant`. */
  user: string;
  /** This device's short identifier, "SNC-" and eight hexadecimal characters. */
  appareil: string;
  save?: (name: string, mime: string, base64: string, openAfter: boolean) => Promise<SaveAnswer>;
  now?: () => Date;
}

/** Writes the package of every operational record and every deletion marker. */
export async function exportSyncPackage(
  deps: SyncDependencies,
): Promise<{ ok: boolean; message: string }> {
  const at = (deps.now ?? clockNow)();
  let text: string;
  let markers: number;
  try {
    const tables: Record<string, StoredRecord[]> = {};
    for (const table of moduleTables) tables[table] = await deps.store.readTable(table);
    const tombstones = await deps.store.readTombstones();
    markers = tombstones.length;
    text = serializeSyncPackage(
      buildSyncPackage({ appareil: deps.appareil, genereLe: at.toISOString(), tables, tombstones }),
    );
  } catch (error) {
    return { ok: false, message: `Export du paquet impossible\u00a0: ${errorSentence(error)}` };
  }
  const saved = await (deps.save ?? saveFileThroughHost)(
    syncPackageFileName(at.getTime()),
    SYNC_MIME,
    base64FromBytes(new TextEncoder().encode(text)),
    false,
  );
  return saved.ok
    ? { ok: true, message: syncMessages.exported(markers) + saved.message }
    : { ok: false, message: saved.message };
}

export interface ImportOutcome {
  ok: boolean;
  message: string;
  /** The conflicts found, for the queue (also after a later step failed). */
  conflits: ConflictEntry[];
  /** Whether anything was written, so that the screens read their data again. */
  modifie: boolean;
}

/**
 * Applies a package: the whole file is checked first (nothing is written for a bad file),
 * then its deletion markers, then table after table the records that are new or of a higher
 * version, written as they came with one journal entry per table. Records of the same
 * version with other content become conflicts.
 */
export async function importSyncPackage(
  deps: SyncDependencies,
  file: Blob,
): Promise<ImportOutcome> {
  const checked = checkSyncPackage(await readJsonFile(file));
  if (!checked.ok) return { ok: false, message: checked.message, conflits: [], modifie: false };
  const { tombstones, tables } = checked.paquet;
  let added = 0;
  let replaced = 0;
  let deleted = 0;
  const conflits: ConflictEntry[] = [];
  try {
    if (tombstones.length > 0) deleted = await deps.store.applyTombstones(tombstones, deps.user);
    for (const table of moduleTables) {
      const incoming = tables.get(table);
      if (!incoming) continue;
      const local = await deps.store.readTable(table);
      const merged = mergeIncomingRecords(local, incoming, table);
      const writes = [...merged.ajoutes, ...merged.remplaces];
      if (writes.length > 0) {
        await deps.store.putRecordsAsGiven(table, writes, {
          utilisateur: deps.user,
          action: 'IMPORT_PAQUET_SYNC',
          cible: table,
          details: `ajoutes=${merged.ajoutes.length};remplaces=${merged.remplaces.length}`,
        });
      }
      added += merged.ajoutes.length;
      replaced += merged.remplaces.length;
      conflits.push(...merged.conflits);
    }
  } catch (error) {
    return {
      ok: false,
      message: syncMessages.storeFailed(errorSentence(error)),
      conflits,
      modifie: true,
    };
  }
  return {
    ok: true,
    message: syncMessages.imported(added, replaced, deleted, conflits.length),
    conflits,
    modifie: added + replaced + deleted > 0,
  };
}
