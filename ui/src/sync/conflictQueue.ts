import { useEffect, useState } from 'preact/hooks';
import type { StoredRecord } from '../modules/types';

/** Where a conflict came from: a sync package file, or a change refused over the local network. */
export type ConflictSource = 'paquet' | 'wifi';

/** One record changed on two devices, waiting for the user to keep one version. */
export interface ConflictEntry {
  table: string;
  id: string;
  /** This device's version (for "wifi": the record this device tried to send). */
  local: StoredRecord;
  /** The other side's version (the package's, or the main device's current record). */
  distant: StoredRecord;
  source: ConflictSource;
}

export type ConflictChoice = 'local' | 'distant';

type Listener = (entries: readonly ConflictEntry[]) => void;

/**
 * The open conflicts in arrival order, in memory only (a reload empties it). New ones go to
 * the end; the dialog always shows the first.
 */
export class ConflictQueue {
  private entries: readonly ConflictEntry[] = [];
  private readonly listeners = new Set<Listener>();

  list(): readonly ConflictEntry[] {
    return this.entries;
  }

  append(more: readonly ConflictEntry[]): void {
    if (more.length > 0) this.replace([...this.entries, ...more]);
  }

  /** The first entry is settled. */
  dropFirst(): void {
    if (this.entries.length > 0) this.replace(this.entries.slice(1));
  }

  /** "Reporter": every open conflict is put aside. */
  clear(): void {
    if (this.entries.length > 0) this.replace([]);
  }

  subscribe(listener: Listener): () => void {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  }

  private replace(next: readonly ConflictEntry[]): void {
    this.entries = next;
    for (const listener of this.listeners) listener(next);
  }
}

/** The queue of this page, shared by every source of conflicts and the dialog. */
export const conflictQueue = new ConflictQueue();

/** The open conflicts of a queue, following its changes. */
export function useConflicts(queue: ConflictQueue = conflictQueue): readonly ConflictEntry[] {
  const [entries, setEntries] = useState(queue.list());
  useEffect(() => {
    setEntries(queue.list());
    return queue.subscribe(setEntries);
  }, [queue]);
  return entries;
}
