import { loadDigestWasm } from '../platform/digestWasm';
import { yieldToPage } from '../platform/yieldToPage';
import { checkJoinedDigests } from './chainDigestBatch';
import type { Database } from './database';
import {
  chainItem,
  checkLinks,
  compareChainOrder,
  entryHashHolds,
  sequenceNumbers,
  type JournalCheck,
} from './journal';
import type { JournalEntry } from './schema';

/** Told after each slice: entries checked so far and the journal's size. */
export type JournalProgress = (verified: number, total: number) => void;

/** Milliseconds of hashing per task, so that the page keeps painting. */
const TASK_MS = 15;

/**
 * Verifies the whole journal: one read of every entry (reading in several requests costs
 * more than the hashing), then each entry's own hash in short tasks, telling the progress
 * after each; then the entries are put in chain order and their links followed.
 */
export async function verifyJournalInSlices(
  db: Database,
  onProgress?: JournalProgress,
): Promise<JournalCheck> {
  const entries = (await db.getAll('journal')) as JournalEntry[];
  const total = entries.length;
  onProgress?.(0, total);
  // The read's own task (taking its result) ends here, before any hashing.
  await yieldToPage();
  const holds = new Array<boolean>(total);
  const wasm = total > 0 ? await loadDigestWasm() : null;
  let i = 0;
  while (i < total) {
    const until = performance.now() + TASK_MS;
    do {
      if (wasm) {
        i = checkJoinedDigests(
          wasm,
          (k) => chainItem(entries[k]),
          i,
          Math.min(total, i + 64),
          holds,
        );
      } else {
        holds[i] = entryHashHolds(entries[i]);
        i++;
      }
    } while (i < total && (i % 64 !== 0 || performance.now() < until));
    onProgress?.(i, total);
    if (i < total) await yieldToPage();
  }
  const order = chainOrder(entries);
  return checkLinks(
    order.map((k) => entries[k]),
    (k) => holds[order[k]],
  );
}

/**
 * The positions of the entries in chain order. A journal whose entries all carry the sequences
 * 1 to n, each once (the usual case), is placed directly; any other is sorted.
 */
function chainOrder(entries: readonly JournalEntry[]): number[] {
  const placed = new Array<number>(entries.length).fill(-1);
  for (let k = 0; k < entries.length; k++) {
    const sequence = entries[k].sequence;
    if (!Number.isInteger(sequence)) return sortedOrder(entries);
    const at = (sequence as number) - 1;
    if (at < 0 || at >= entries.length || placed[at] !== -1) return sortedOrder(entries);
    placed[at] = k;
  }
  return placed;
}

function sortedOrder(entries: readonly JournalEntry[]): number[] {
  return entries.map((_, k) => k).sort((a, b) => compareChainOrder(entries[a], entries[b]));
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
