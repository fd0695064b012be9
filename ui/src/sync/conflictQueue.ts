import { useEffect, useState } from 'preact/hooks';
import type { ConflictEntry } from './conflicts';

type Listener = (entries: readonly ConflictEntry[]) => void;

/**
 * The conflicts waiting for the user, in arrival order, in memory only: a reload empties it.
 * Package imports and the local-network client append to it; the conflict dialog always
 * shows the first entry.
 */
export class ConflictQueue {
  private entries: readonly ConflictEntry[] = [];
  private readonly listeners = new Set<Listener>();

  list(): readonly ConflictEntry[] {
    return this.entries;
  }

  append(entries: readonly ConflictEntry[]): void {
    if (entries.length === 0) return;
    this.set([...this.entries, ...entries]);
  }

  /** Drops the first entry once it is settled. */
  dropFirst(): void {
    if (this.entries.length > 0) this.set(this.entries.slice(1));
  }

  /** Puts every pending conflict aside ("Reporter", or the back action). */
  clear(): void {
    if (this.entries.length > 0) this.set([]);
  }

  subscribe(listener: Listener): () => void {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  }

  private set(next: readonly ConflictEntry[]): void {
    this.entries = next;
    for (const listener of this.listeners) listener(next);
  }
}

/** The queue of this page. */
export const conflictQueue = new ConflictQueue();

/** The entries of a queue, kept up to date. */
export function useConflicts(queue: ConflictQueue = conflictQueue): readonly ConflictEntry[] {
  const [entries, setEntries] = useState(queue.list());
  useEffect(() => {
    setEntries(queue.list());
    return queue.subscribe(setEntries);
  }, [queue]);
  return entries;
}
