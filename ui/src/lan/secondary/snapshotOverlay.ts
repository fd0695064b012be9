import { moduleTables } from '../../modules/catalogue';
import type { StoredRecord } from '../../modules/types';
import type { MutationRequest } from './mutationRequest';

/** The registers of a secondary device: module table name → records. */
export type SnapshotTables = Record<string, StoredRecord[]>;

const isRecord = (v: unknown): v is StoredRecord =>
  v !== null &&
  typeof v === 'object' &&
  !Array.isArray(v) &&
  typeof (v as StoredRecord).id === 'string';

/** One change laid over the tables: a save replaces its record or comes first; a delete removes. */
export function applyChange(tables: SnapshotTables, m: MutationRequest): SnapshotTables {
  const list = tables[m.table];
  if (!list) return tables;
  if (m.type === 'delete') return { ...tables, [m.table]: list.filter((r) => r.id !== m.id) };
  const at = list.findIndex((r) => r.id === m.record.id);
  const next = at < 0 ? [m.record, ...list] : list.map((r, i) => (i === at ? m.record : r));
  return { ...tables, [m.table]: next };
}

/**
 * The module tables present in a received snapshot, each with its entries that are records
 * (other tables and entries are left out).
 */
export function receivedTables(received: unknown): SnapshotTables {
  const source =
    received !== null && typeof received === 'object' ? (received as Record<string, unknown>) : {};
  const tables: SnapshotTables = {};
  for (const table of moduleTables) {
    const list = source[table];
    if (Array.isArray(list)) tables[table] = (list as unknown[]).filter(isRecord);
  }
  return tables;
}

/**
 * The five module tables of a received snapshot (an empty one for a missing table; other
 * tables and entries that are not records are left out), with the offline queue laid over
 * them in queue order.
 */
export function overlayQueue(received: unknown, queue: readonly MutationRequest[]): SnapshotTables {
  const present = receivedTables(received);
  let tables: SnapshotTables = {};
  for (const table of moduleTables) tables[table] = present[table] ?? [];
  for (const m of queue) tables = applyChange(tables, m);
  return tables;
}

/** Records of each table that are not training records. */
export function operationalCount(tables: SnapshotTables, table: string): number {
  return (tables[table] ?? []).filter((r) => r.est_formation !== true).length;
}
