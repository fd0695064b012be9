import { openDB, type IDBPDatabase, type IDBPTransaction } from 'idb';
import { DATABASE_VERSION, FIXED_STORES, MODULE_STORES, databaseName } from './schema';

export type Database = IDBPDatabase<unknown>;

/**
 * Opens (and on first use creates) the record database with every table and index. An older
 * database gets the tables and indexes it lacks; stored values are never rewritten.
 */
export function openDatabase(name: string = databaseName()): Promise<Database> {
  return openDB(name, DATABASE_VERSION, {
    upgrade(db, _oldVersion, _newVersion, upgrade) {
      for (const spec of [...FIXED_STORES, ...MODULE_STORES]) {
        const store = db.objectStoreNames.contains(spec.name)
          ? upgrade.objectStore(spec.name)
          : db.createObjectStore(spec.name, { keyPath: spec.keyPath });
        for (const index of spec.indexes) {
          if (!store.indexNames.contains(index)) store.createIndex(index, index);
        }
      }
    },
  });
}

type Stores = string[];

const committedWrites = new WeakMap<Database, number>();

/**
 * How many read-write transactions have committed on this database since it was opened in
 * this page: a change counter for whoever keeps a copy of the data elsewhere.
 */
export function writeCount(db: Database): number {
  return committedWrites.get(db) ?? 0;
}
type Tx = IDBPTransaction<unknown, string[], 'readwrite'>;

/**
 * Runs `work` in one read-write transaction over `stores`. Everything commits together or
 * nothing does: an error thrown by `work` aborts the transaction. `work` must await nothing
 * but requests of this transaction, or the transaction closes early and half-commits.
 */
export async function inTransaction<T>(
  db: Database,
  stores: Stores,
  work: (tx: Tx) => Promise<T>,
): Promise<T> {
  const tx = db.transaction(stores, 'readwrite');
  const done = tx.done;
  done.catch(() => undefined);
  try {
    const result = await work(tx);
    await done;
    committedWrites.set(db, writeCount(db) + 1);
    return result;
  } catch (error) {
    try {
      tx.abort();
    } catch {
      // Already finished or aborted by the failed request.
    }
    throw error;
  }
}

export type { Tx };
