import { openDB, type IDBPDatabase, type IDBPTransaction } from 'idb';
import { DATABASE_VERSION, FIXED_STORES, MODULE_STORES, databaseName } from './schema';

export type Database = IDBPDatabase<unknown>;

/** Opens (and on first use creates) the record database with every table and index. */
export function openDatabase(name: string = databaseName()): Promise<Database> {
  return openDB(name, DATABASE_VERSION, {
    upgrade(db) {
      for (const spec of [...FIXED_STORES, ...MODULE_STORES]) {
        if (db.objectStoreNames.contains(spec.name)) continue;
        const store = db.createObjectStore(spec.name, { keyPath: spec.keyPath });
        for (const index of spec.indexes) store.createIndex(index, index);
      }
    },
  });
}

type Stores = string[];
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
