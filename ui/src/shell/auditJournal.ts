import { JOURNAL_ROWS_SHOWN } from '../documents/shellReports';
import { groupThousands } from '../engine/amounts';
import type { JournalCheck } from '../store/journal';
import type { RecordStore } from '../store/recordStore';
import type { JournalEntry } from '../store/schema';

/** Told while the verification reads: entries checked so far and the journal's size. */
export type VerificationProgress = (verified: number, total: number) => void;

/** The entries the journal screen lists: the 80 most recent, newest first. */
export function readListedEntries(store: RecordStore): Promise<JournalEntry[]> {
  return store.recentJournal(JOURNAL_ROWS_SHOWN);
}

/** Verifies the whole chain in slices, telling the screen how far it has read. */
export function verifyWholeJournal(
  store: RecordStore,
  onProgress: VerificationProgress,
): Promise<JournalCheck> {
  return store.verifyJournal(onProgress);
}

/** "Chaîne SHA-256 intacte (<total> entrées)." or "Anomalie détectée à l'index <i>.". */
export function verificationMessage(check: JournalCheck): string {
  if (!check.intact) return `Anomalie détectée à l'index ${check.anomalieIndex}.`;
  return `Chaîne SHA-256 intacte (${groupThousands(check.total)}\u00a0${check.total > 1 ? 'entrées' : 'entrée'}).`;
}

/** The line shown while the verification runs, with its count once the store tells it. */
export function progressText(progress: { verified: number; total: number } | null): string {
  if (!progress || progress.total === 0) return 'Vérification de la chaîne SHA-256 en cours…';
  return `Vérification de la chaîne SHA-256 en cours… ${groupThousands(progress.verified)} / ${groupThousands(progress.total)}\u00a0entrées`;
}

/** The fingerprint column: the first 10 characters of the entry's hash. */
export function fingerprint(hash: string): string {
  return hash.slice(0, 10);
}

/** How long "Copié" replaces a fingerprint after it was copied. */
export const COPIED_MS = 1800;
