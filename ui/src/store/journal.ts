import type { Tx } from './database';
import type { JournalEntry } from './schema';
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

/**
 * The instant stamped on a new entry. Entries are read back in instant order, so two
 * entries may never share one: an entry appended in the same millisecond as the last one
 * (or while the clock stands behind it) takes the last instant plus one millisecond.
 */
export function nextInstant(nowIso: string, lastIso: string | undefined): string {
  if (lastIso === undefined || nowIso > lastIso) return nowIso;
  const last = Date.parse(lastIso);
  return Number.isNaN(last) ? nowIso : new Date(last + 1).toISOString();
}

export interface NewEntry {
  utilisateur: string;
  action: string;
  cible: string;
  details: string;
}

/** Appends one chained entry inside a transaction that includes the journal. */
export async function appendInTransaction(
  tx: Tx,
  entry: NewEntry,
  nowIso: string,
  newId: () => string,
): Promise<JournalEntry> {
  const journal = tx.objectStore('journal');
  const cursor = await journal.index('horodatage').openCursor(null, 'prev');
  const last = cursor?.value as JournalEntry | undefined;
  const base = {
    id: newId(),
    horodatage: nextInstant(nowIso, last?.horodatage),
    utilisateur: entry.utilisateur,
    action: entry.action,
    cible: entry.cible,
    details: entry.details,
    hash_precedent: last?.hash_courant ?? GENESIS_HASH,
  };
  const written: JournalEntry = { ...base, hash_courant: sha256Hex(chainInput(base)) };
  await journal.add(written);
  return written;
}

export type JournalCheck =
  { intact: true; total: number } | { intact: false; total: number; anomalieIndex: number };

/** Checks the chain over entries given in instant order; reports the first bad one. */
export function verifyEntries(entries: readonly JournalEntry[]): JournalCheck {
  let expected = GENESIS_HASH;
  for (let i = 0; i < entries.length; i++) {
    const e = entries[i];
    if (e.hash_precedent !== expected || sha256Hex(chainInput(e)) !== e.hash_courant) {
      return { intact: false, total: entries.length, anomalieIndex: i };
    }
    expected = e.hash_courant;
  }
  return { intact: true, total: entries.length };
}
