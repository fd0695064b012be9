import { yieldToPage } from '../platform/yieldToPage';
import type { Database } from './database';
import {
  checkLinks,
  compareChainOrder,
  entryHashHolds,
  sequenceNumbers,
  type JournalCheck,
} from './journal';
import type { JournalEntry } from './schema';

/** Told after each slice: entries checked so far and the journal's size. */
export type JournalProgress = (verified: number, total: number) => void;

/** Entries per read request: large enough to cost little more than one whole read. */
const READ_SLICE = 1000;
/** Entries hashed per task, a few milliseconds of work, so the page keeps painting. */
const HASH_SLICE = 200;

function readSlice(db: Database, after: string | undefined): Promise<JournalEntry[]> {
  const range = after === undefined ? undefined : IDBKeyRange.lowerBound(after, true);
  return db.getAll('journal', range, READ_SLICE) as Promise<JournalEntry[]>;
}

/**
 * Verifies the whole journal. Entries are read in key order by slices, each slice hashed in
 * short tasks while the next one is being read (an entry's own hash does not depend on its
 * place); then the entries are put in chain order and their links followed.
 */
export async function verifyJournalInSlices(
  db: Database,
  onProgress?: JournalProgress,
): Promise<JournalCheck> {
  const total = await db.count('journal');
  const entries: JournalEntry[] = [];
  const holds: boolean[] = [];
  let next = readSlice(db, undefined);
  for (;;) {
    const slice = await next;
    if (slice.length === 0) break;
    next =
      slice.length < READ_SLICE ? Promise.resolve([]) : readSlice(db, slice[slice.length - 1].id);
    for (let start = 0; start < slice.length; start += HASH_SLICE) {
      const end = Math.min(start + HASH_SLICE, slice.length);
      for (let i = start; i < end; i++) {
        entries.push(slice[i]);
        holds.push(entryHashHolds(slice[i]));
      }
      onProgress?.(entries.length, Math.max(total, entries.length));
      await yieldToPage();
    }
  }
  const order = entries.map((_, i) => i).sort((a, b) => compareChainOrder(entries[a], entries[b]));
  return checkLinks(
    order.map((i) => entries[i]),
    (k) => holds[order[k]],
  );
}

/** The last `limit` entries in chain order, newest first. */
export async function recentEntries(db: Database, limit: number): Promise<JournalEntry[]> {
  const result: JournalEntry[] = [];
  if (limit <= 0) return result;
  const store = db.transaction('journal').store;
  let cursor = await store.index('sequence').openCursor(sequenceNumbers(), 'prev');
  while (cursor && result.length < limit) {
    result.push(cursor.value as JournalEntry);
    cursor = await cursor.continue();
  }
  if (result.length === limit) return result;
  // Entries written before the append sequence existed come before all others.
  let legacy = await store.index('horodatage').openCursor(null, 'prev');
  while (legacy && result.length < limit) {
    const entry = legacy.value as JournalEntry;
    if (typeof entry.sequence !== 'number') result.push(entry);
    legacy = await legacy.continue();
  }
  return result;
}
