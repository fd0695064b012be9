import type { SafeStorage } from '../../platform/storage';
import type { ConflictEntry } from '../../sync/conflicts';
import type { MutationOutcome } from './answers';
import type { MutationRequest } from './mutationRequest';
import { dequeue, readQueue } from './offlineQueue';

export interface ReplayResult {
  /** The server could not be reached: this change and the later ones stay queued. */
  horsLigne: boolean;
  /** The session was refused, with the server's message. */
  refus?: string;
  conflits: ConflictEntry[];
  restants: MutationRequest[];
}

/**
 * Sends the queued changes one after another, in order. Each finished change (accepted,
 * already applied, refused for the role or as invalid, or in conflict) leaves the stored queue
 * at once, so changes queued while the replay runs stay, and nothing finished is sent twice.
 * An offline answer stops the replay; a refused session stops it too.
 */
export async function replayQueue(
  storage: SafeStorage,
  send: (m: MutationRequest) => Promise<MutationOutcome>,
): Promise<ReplayResult> {
  const conflits: ConflictEntry[] = [];
  for (const m of readQueue(storage)) {
    const outcome = await send(m);
    if (outcome.kind === 'refus') {
      return { horsLigne: false, refus: outcome.message, conflits, restants: readQueue(storage) };
    }
    if (outcome.kind === 'hors_ligne') {
      return { horsLigne: true, conflits, restants: readQueue(storage) };
    }
    if (outcome.kind === 'conflit' && outcome.current && m.type === 'upsert') {
      conflits.push({
        table: m.table,
        id: m.record.id,
        local: m.record,
        distant: outcome.current,
        source: 'wifi',
      });
    }
    dequeue(storage, new Set([m.op_uuid]));
  }
  return { horsLigne: false, conflits, restants: readQueue(storage) };
}
