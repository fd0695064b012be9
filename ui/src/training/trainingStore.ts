import { catalogue } from '../modules/catalogue';
import type { RecordStore } from '../store/recordStore';
import { readTrainingResult, type TrainingResult } from './results';

/** The results of one learner (its full name), by module id. */
export async function readLearnerResults(
  store: RecordStore,
  learner: string,
): Promise<Record<string, TrainingResult>> {
  const byModule: Record<string, TrainingResult> = {};
  for (const raw of await store.readAll('formation')) {
    const result = readTrainingResult(raw);
    if (result && result.apprenant_id === learner) byModule[result.module_id] = result;
  }
  return byModule;
}

/**
 * Stores one result. A training result is practice, not a change of the registers: like the
 * records saved in training mode it is written without an audit journal entry.
 */
export async function writeTrainingResult(
  store: RecordStore,
  result: TrainingResult,
): Promise<void> {
  await store.db.put('formation', { ...result });
}

/** The number of training records of each module, by module id. */
export async function countTrainingRecords(store: RecordStore): Promise<Record<string, number>> {
  const counts: Record<string, number> = {};
  for (const m of catalogue) counts[m.id] = (await store.readRecords(m.table, true)).length;
  return counts;
}
