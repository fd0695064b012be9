import { catalogue } from '../modules/catalogue';
import type { ModuleDefinition, StoredRecord } from '../modules/types';
import { whenIdle } from '../platform/idle';
import type { RecordStore } from '../store/recordStore';
import { ALL_STATUSES } from './listing';
import { listedRecords, listSummary, type ListSort } from './listView';
import { startingSort } from './listState';

/** Draws a prepared list once, out of sight (see listWarmUp). */
export type ListDrawing = (
  module: ModuleDefinition,
  listed: readonly StoredRecord[],
  sort: ListSort,
) => void;

/**
 * Works out, while the program is idle, the list each register opens with (its order and its
 * key figures), then has `draw` draw its first rows once, so that opening a register
 * afterwards only lays it out and paints it. Each step (reading the list from memory, sorting
 * it, its figures, the drawing) waits for its own idle moment, so that none holds the page for
 * long. Stops at the next step once `stopped()` answers true.
 */
export async function prepareRegisterLists(
  store: Pick<RecordStore, 'readList'>,
  stopped: () => boolean,
  draw?: ListDrawing,
): Promise<void> {
  for (const module of catalogue) {
    await whenIdle();
    if (stopped()) return;
    const records = await store.readList(module.table);
    await whenIdle();
    if (stopped()) return;
    const sort = startingSort(module);
    const listed = listedRecords(records, module, '', ALL_STATUSES, sort);
    await whenIdle();
    if (stopped()) return;
    listSummary(listed, module);
    if (!draw) continue;
    await whenIdle();
    if (stopped()) return;
    draw(module, listed, sort);
  }
}
