// Test harness: exposes the record store to browser tests on the page's own origin.
import { openDatabase } from '../../ui/src/store/database';
import { chainInput, GENESIS_HASH } from '../../ui/src/store/journal';
import { RecordStore, type StoreOptions } from '../../ui/src/store/recordStore';
import { sha256Hex } from '../../ui/src/store/sha256';

async function open(name: string, options: StoreOptions = {}) {
  return new RecordStore(await openDatabase(name), options);
}

/** A store whose journal ids repeat, so that every journal append after the first fails. */
async function openFailing(name: string) {
  return open(name, { newId: () => 'meme-id' });
}

Object.assign(window, { orvaneHarness: { open, openFailing } });

/** Writes a valid chain of `count` journal entries in one transaction (for benchmarks). */
async function fillJournal(store: RecordStore, count: number) {
  const tx = store.db.transaction('journal', 'readwrite');
  let previous = GENESIS_HASH;
  const start = Date.UTC(2026, 0, 1);
  for (let i = 0; i < count; i++) {
    const base = {
      id: `bench-${i}`,
      horodatage: new Date(start + i).toISOString(),
      utilisateur: 'pasteur',
      action: 'MODIFICATION',
      cible: `caisse_eglise:${i}`,
      details: 'version=1',
      hash_precedent: previous,
    };
    previous = sha256Hex(chainInput(base));
    void tx.store.put({ ...base, hash_courant: previous });
  }
  await tx.done;
}

Object.assign(window, { orvaneBench: { fillJournal } });
