import { IDBFactory } from 'fake-indexeddb';
import { openDatabase } from './database';
import { RecordStore, type StoreOptions } from './recordStore';

/** A record store on a fresh in-memory database, with a controllable clock and ids. */
export async function freshStore(options: StoreOptions = {}) {
  globalThis.indexedDB = new IDBFactory();
  let ms = Date.UTC(2026, 11, 14, 8, 0, 0, 0);
  let counter = 0;
  const clock = { now: () => new Date((ms += 1000)).toISOString() };
  const store = new RecordStore(await openDatabase('test-db'), {
    now: options.now ?? clock.now,
    newId: options.newId ?? (() => `id-${String(++counter).padStart(4, '0')}`),
  });
  return { store, clock };
}
