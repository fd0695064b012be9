import type { Tx } from './database';
import type { JournalEntry } from './schema';
import { joinedDigestMatches } from './chainDigest';
import { sha256Hex } from './sha256';

export const GENESIS_HASH = '0'.repeat(64);

type ChainFields = Pick<
  JournalEntry,
  'hash_precedent' | 'horodatage' | 'utilisateur' | 'action' | 'cible' | 'details'
>;

/** The six texts of an entry joined with "|", in chain order. */
export function chainInput(e: ChainFields): string {
  return [e.hash_precedent, e.horodatage, e.utilisateur, e.action, e.cible, e.details].join('|');
}

/** An entry's chain input, as parts to join with "|", and the hash it must have. */
export function chainItem(e: JournalEntry): { parts: unknown[]; expected: unknown } {
  return {
    parts: [e.hash_precedent, e.horodatage, e.utilisateur, e.action, e.cible, e.details],
    expected: e.hash_courant,
  };
}

/** Whether an entry's own hash matches its chain input (its link is checked apart). */
export function entryHashHolds(e: JournalEntry): boolean {
  const { parts, expected } = chainItem(e);
  return joinedDigestMatches(parts, expected);
}

/** Every number: a `sequence` stored as anything else is not an append sequence. */
export const sequenceNumbers = () => IDBKeyRange.bound(-Infinity, Infinity);

const hasSequence = (e: JournalEntry) => typeof e.sequence === 'number';

/**
 * Chain order: entries written before the append sequence existed first, by instant (then
 * id, as their index read them), then the others by sequence (then id).
 */
export function compareChainOrder(a: JournalEntry, b: JournalEntry): number {
  const sa = hasSequence(a);
  const sb = hasSequence(b);
  if (sa !== sb) return sa ? 1 : -1;
  if (sa && a.sequence !== b.sequence) return (a.sequence as number) - (b.sequence as number);
  if (!sa && a.horodatage !== b.horodatage) return a.horodatage < b.horodatage ? -1 : 1;
  return a.id < b.id ? -1 : a.id > b.id ? 1 : 0;
}

/** The last entry in chain order, read inside a transaction over the journal. */
async function lastEntry(tx: Tx): Promise<JournalEntry | undefined> {
  const journal = tx.objectStore('journal');
  const sequenced = await journal.index('sequence').openCursor(sequenceNumbers(), 'prev');
  if (sequenced) return sequenced.value as JournalEntry;
  // Only entries without a sequence: the last of them by instant.
  const legacy = await journal.index('horodatage').openCursor(null, 'prev');
  return legacy?.value as JournalEntry | undefined;
}

export interface NewEntry {
  utilisateur: string;
  action: string;
  cible: string;
  details: string;
}

/**
 * Appends one chained entry inside a transaction that includes the journal. The entry keeps
 * the instant it was written at; its place in the chain is the next append sequence.
 */
export async function appendInTransaction(
  tx: Tx,
  entry: NewEntry,
  nowIso: string,
  newId: () => string,
): Promise<JournalEntry> {
  const last = await lastEntry(tx);
  const base = {
    id: newId(),
    horodatage: nowIso,
    utilisateur: entry.utilisateur,
    action: entry.action,
    cible: entry.cible,
    details: entry.details,
    hash_precedent: last?.hash_courant ?? GENESIS_HASH,
  };
  const written: JournalEntry = {
    ...base,
    hash_courant: sha256Hex(chainInput(base)),
    sequence: (typeof last?.sequence === 'number' ? last.sequence : 0) + 1,
  };
  await tx.objectStore('journal').add(written);
  return written;
}

export type JournalCheck =
  { intact: true; total: number } | { intact: false; total: number; anomalieIndex: number };

/**
 * Checks the links over entries given in chain order; `hashHolds(i)` tells whether entry i's
 * own hash matched (computed beforehand). Reports the first bad entry.
 */
export function checkLinks(
  entries: readonly JournalEntry[],
  hashHolds: (index: number) => boolean,
): JournalCheck {
  let expected = GENESIS_HASH;
  for (let i = 0; i < entries.length; i++) {
    const e = entries[i];
    if (e.hash_precedent !== expected || !hashHolds(i)) {
      return { intact: false, total: entries.length, anomalieIndex: i };
    }
    expected = e.hash_courant;
  }
  return { intact: true, total: entries.length };
}
