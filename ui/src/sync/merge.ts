import type { StoredRecord } from '../modules/types';
import type { ConflictEntry } from './conflicts';

/** What one table of an incoming package does to the local table. */
export interface MergeResult {
  ajoutes: StoredRecord[];
  remplaces: StoredRecord[];
  conflits: ConflictEntry[];
}

/** A record's version as a number; undefined when it carries none that reads as a number. */
function versionOf(record: StoredRecord): number | undefined {
  const v: unknown = record.version_enregistrement;
  if (typeof v === 'number') return Number.isFinite(v) ? v : undefined;
  if (typeof v === 'string' && v.trim() !== '') {
    const n = Number(v);
    return Number.isFinite(n) ? n : undefined;
  }
  return undefined;
}

/**
 * The text two records of the same version are compared by: the record with `modifie_le` and
 * `op_uuid` emptied, its keys in the order the record holds them.
 */
export function comparisonText(record: StoredRecord): string {
  return JSON.stringify({ ...record, modifie_le: '', op_uuid: '' });
}

/**
 * Sorts the incoming records of one table against the local ones: unknown ids are added, a
 * higher version replaces, the same version with other content is a conflict, and a lower
 * version (or a version on one side only) leaves the local record as it is.
 */
export function mergeIncomingRecords(
  local: readonly StoredRecord[],
  incoming: readonly StoredRecord[],
  table: string,
): MergeResult {
  const byId = new Map<string, StoredRecord>();
  for (const record of local) byId.set(record.id, record);
  const result: MergeResult = { ajoutes: [], remplaces: [], conflits: [] };
  for (const record of incoming) {
    const mine = byId.get(record.id);
    if (!mine) {
      result.ajoutes.push(record);
      continue;
    }
    const theirs = versionOf(record);
    const ours = versionOf(mine);
    if (theirs !== undefined && ours !== undefined && theirs > ours) {
      result.remplaces.push(record);
    } else if (theirs === ours) {
      if (comparisonText(mine) !== comparisonText(record)) {
        result.conflits.push({
          table,
          id: record.id,
          local: mine,
          distant: record,
          source: 'paquet',
        });
      }
    }
  }
  return result;
}
