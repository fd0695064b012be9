// Test harness: exposes the record store to browser tests on the page's own origin.
import { openDatabase } from '../../ui/src/store/database';
import { RecordStore, type StoreOptions } from '../../ui/src/store/recordStore';

async function open(name: string, options: StoreOptions = {}) {
  return new RecordStore(await openDatabase(name), options);
}

/** A store whose journal ids repeat, so that every journal append after the first fails. */
async function openFailing(name: string) {
  return open(name, { newId: () => 'meme-id' });
}

Object.assign(window, { orvaneHarness: { open, openFailing } });
