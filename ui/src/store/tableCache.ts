import type { StoredRecord } from '../modules/types';

/**
 * The module tables kept in memory once read. The record store is the only writer of these
 * tables on the main device and updates the copy after each of its transactions commits, so
 * a register read once opens again without reading the database. Records are frozen: a
 * screen that tried to change one in place would corrupt every later reading.
 */
export class TableCache {
  private readonly tables = new Map<string, Map<string, StoredRecord>>();
  /** Each table's listings (one per mode) as last put in order, until the table changes. */
  private readonly listings = new Map<string, Map<boolean, readonly StoredRecord[]>>();

  get(table: string): ReadonlyMap<string, StoredRecord> | undefined {
    return this.tables.get(table);
  }

  /** Takes a whole table as read from the database. */
  fill(table: string, rows: readonly StoredRecord[]): ReadonlyMap<string, StoredRecord> {
    const map = new Map<string, StoredRecord>();
    for (const row of rows) map.set(row.id, Object.freeze(row));
    this.tables.set(table, map);
    this.listings.delete(table);
    return map;
  }

  /** A record written; nothing when the table was never read. */
  put(table: string, record: StoredRecord): void {
    this.tables.get(table)?.set(record.id, Object.freeze(record));
    this.listings.delete(table);
  }

  delete(table: string, id: string): void {
    this.tables.get(table)?.delete(id);
    this.listings.delete(table);
  }

  /** Forgets a table: the next reading takes it from the database again. */
  drop(table: string): void {
    this.tables.delete(table);
    this.listings.delete(table);
  }

  /**
   * The records of one mode of a table in list order, made by `make` from the table in
   * memory the first time and kept until the table changes.
   */
  listing(
    table: string,
    training: boolean,
    make: (records: ReadonlyMap<string, StoredRecord>) => StoredRecord[],
  ): readonly StoredRecord[] | undefined {
    const records = this.tables.get(table);
    if (!records) return undefined;
    let modes = this.listings.get(table);
    if (!modes) this.listings.set(table, (modes = new Map()));
    let list = modes.get(training);
    if (!list) modes.set(training, (list = Object.freeze(make(records))));
    return list;
  }
}
