import { catalogue } from '../modules/catalogue';
import type { StoredRecord } from '../modules/types';
import type { RecordStore } from '../store/recordStore';

/** The records that are not training records: a missing flag counts as operational. */
export function operationalRecords<T extends { est_formation?: unknown }>(
  records: readonly T[],
): T[] {
  return records.filter((r) => r.est_formation !== true);
}

/**
 * Each module table's operational records, keyed by table name in catalogue order: what
 * leaves this device (LAN snapshots, sync packages). Training records never do.
 */
export async function operationalTables(
  store: RecordStore,
): Promise<Record<string, StoredRecord[]>> {
  const tables: Record<string, StoredRecord[]> = {};
  for (const m of catalogue) {
    tables[m.table] = operationalRecords(await store.readRecords(m.table, false));
  }
  return tables;
}
