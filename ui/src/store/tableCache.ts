import type { StoredRecord } from '../modules/types';

/**
 * The module tables kept in memory once read. The record store is the only writer of these
 * tables on the main device and updates the copy after each of its transactions commits, so
 * a register read once opens again without reading the database. Records are frozen: a
 * screen that tried to change one in place would corrupt every later reading.
 */
export class TableCache {
  private readonly tables = new Map<string, Map<string, StoredRecord>>();

  get(table: string): ReadonlyMap<string, StoredRecord> | undefined {
    return this.tables.get(table);
  }

  /** Takes a whole table as read from the database. */
  fill(table: string, rows: readonly StoredRecord[]): ReadonlyMap<string, StoredRecord> {
    const map = new Map<string, StoredRecord>();
    for (const row of rows) map.set(row.id, Object.freeze(row));
    this.tables.set(table, map);
    return map;
  }

  /** A record written; nothing when the table was never read. */
  put(table: string, record: StoredRecord): void {
    this.tables.get(table)?.set(record.id, Object.freeze(record));
  }

  delete(table: string, id: string): void {
    this.tables.get(table)?.delete(id);
  }

  /** Forgets a table: the next reading takes it from the database again. */
  drop(table: string): void {
    this.tables.delete(table);
  }
}
