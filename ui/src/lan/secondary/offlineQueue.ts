import type { SafeStorage } from '../../platform/storage';
import { asMutationRequest, type MutationRequest } from './mutationRequest';

export const OFFLINE_QUEUE_KEY = 'orvane-wifi-offline-queue';

/**
 * The changes made while the main device could not be reached, oldest first, kept in local
 * storage across visits. Anything unreadable reads as an empty queue; entries that are not
 * changes of a module table are left out.
 */
export function readQueue(storage: SafeStorage): MutationRequest[] {
  const text = storage.get(OFFLINE_QUEUE_KEY);
  if (text === null) return [];
  let parsed: unknown;
  try {
    parsed = JSON.parse(text);
  } catch {
    return [];
  }
  if (!Array.isArray(parsed)) return [];
  const queue: MutationRequest[] = [];
  for (const value of parsed as unknown[]) {
    const m = asMutationRequest(value);
    if (m) queue.push(m);
  }
  return queue;
}

export function writeQueue(storage: SafeStorage, queue: readonly MutationRequest[]): void {
  storage.set(OFFLINE_QUEUE_KEY, JSON.stringify(queue));
}

/** Puts a change at the end of the queue; an earlier entry with its `op_uuid` goes. */
export function enqueue(storage: SafeStorage, m: MutationRequest): MutationRequest[] {
  const queue = [...readQueue(storage).filter((q) => q.op_uuid !== m.op_uuid), m];
  writeQueue(storage, queue);
  return queue;
}

/** Removes the entries of these operations, whatever was queued meanwhile. */
export function dequeue(storage: SafeStorage, done: ReadonlySet<string>): MutationRequest[] {
  const queue = readQueue(storage).filter((q) => !done.has(q.op_uuid));
  writeQueue(storage, queue);
  return queue;
}

/** Drops the queued saves of one record: a conflict about it has been settled. */
export function dropRecordSaves(
  storage: SafeStorage,
  table: string,
  id: string,
): MutationRequest[] {
  const queue = readQueue(storage).filter(
    (q) => !(q.table === table && q.type === 'upsert' && q.record.id === id),
  );
  writeQueue(storage, queue);
  return queue;
}
