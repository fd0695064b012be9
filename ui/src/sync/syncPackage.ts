import { moduleTables } from '../modules/catalogue';
import type { StoredRecord } from '../modules/types';
import type { Tombstone } from '../store/schema';
import { isPlainObject, isStorableRecord, looksLikeBackup, type ReadJson } from './chosenFile';
import { syncMessages } from './messages';

export const SYNC_MIME = 'application/json';

/** The package file: keys in this order. */
export interface SyncPackage {
  version_format: 1;
  appareil_emetteur: string;
  genere_le: string;
  tables: Record<string, StoredRecord[]>;
  tombstones: Tombstone[];
}

/** "sync-snc-{ms}.json", {ms} the Unix time of the export in milliseconds. */
export function syncPackageFileName(ms: number): string {
  return `sync-snc-${Math.trunc(ms)}.json`;
}

/** The package of the given tables: their records that are not training records. */
export function buildSyncPackage(parts: {
  appareil: string;
  genereLe: string;
  tables: Record<string, readonly StoredRecord[]>;
  tombstones: readonly Tombstone[];
}): SyncPackage {
  const tables: Record<string, StoredRecord[]> = {};
  for (const table of moduleTables)
    tables[table] = (parts.tables[table] ?? []).filter((r) => r.est_formation !== true);
  return {
    version_format: 1,
    appareil_emetteur: parts.appareil,
    genere_le: parts.genereLe,
    tables,
    tombstones: [...parts.tombstones],
  };
}

/** The file's text: JSON indented with two spaces. */
export function serializeSyncPackage(pkg: SyncPackage): string {
  return JSON.stringify(pkg, null, 2);
}

/** What an import takes from a checked package. */
export interface IncomingPackage {
  /** The markers as they came, when the package holds a non-empty list. */
  tombstones: unknown[];
  /** The module tables the package holds as lists, by table name. */
  tables: Map<string, StoredRecord[]>;
}

export type CheckedPackage = { ok: true; paquet: IncomingPackage } | { ok: false; message: string };

/**
 * Checks a whole package before anything is written: parsed JSON object, `version_format` 1
 * when present, and module tables whose lists hold records only. A missing `tables` or
 * `tombstones`, or a table that is not a list, simply brings nothing.
 */
export function checkSyncPackage(read: ReadJson): CheckedPackage {
  if (!read.ok) {
    return {
      ok: false,
      message: read.raison === 'trop-gros' ? syncMessages.tooLarge : syncMessages.notJson,
    };
  }
  const value = read.valeur;
  if (!isPlainObject(value)) return { ok: false, message: syncMessages.notAPackage };
  if (looksLikeBackup(value)) return { ok: false, message: syncMessages.isBackup };
  if (value.version_format !== undefined && value.version_format !== 1)
    return { ok: false, message: syncMessages.wrongVersion(value.version_format) };
  const tables = new Map<string, StoredRecord[]>();
  const given = isPlainObject(value.tables) ? value.tables : {};
  for (const table of moduleTables) {
    const list = given[table];
    if (!Array.isArray(list)) continue;
    if (!list.every(isStorableRecord)) return { ok: false, message: syncMessages.badRecord(table) };
    tables.set(table, list as StoredRecord[]);
  }
  const markers = Array.isArray(value.tombstones) ? (value.tombstones as unknown[]) : [];
  return { ok: true, paquet: { tombstones: markers, tables } };
}
