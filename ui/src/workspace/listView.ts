import type { ModuleDefinition } from '../modules/types';
import { filterRecords, indicatorBasis, sampleCount, sortRecords, type ExtraText } from './listing';

type Row = Readonly<Record<string, unknown>>;

export interface ListSort {
  colonne: string | null;
  sens: 'asc' | 'desc';
}

/** What the heading of a list shows beside it: its key figures and its samples. */
export interface ListSummary {
  /** The value of each of the module's indicators, in their order. */
  chiffres: readonly number[];
  /** How many listed records are samples. */
  exemples: number;
}

// Both are kept per list as the record store serves it: the store keeps one list per table
// and mode until the table changes, so a register opened again, or prepared while the
// program was idle, finds its order and figures here and only draws them.
const sortedLists = new WeakMap<readonly Row[], Map<string, readonly Row[]>>();
const summaries = new WeakMap<readonly Row[], Map<string, ListSummary>>();

function entryOf<V>(cache: WeakMap<readonly Row[], Map<string, V>>, list: readonly Row[]) {
  let entry = cache.get(list);
  if (!entry) cache.set(list, (entry = new Map()));
  return entry;
}

/**
 * The records a list shows, filtered and sorted. A list with no search and every status
 * takes its order from memory when that same list was sorted the same way before.
 */
export function listedRecords<T extends Row>(
  records: readonly T[],
  module: ModuleDefinition,
  search: string,
  statusFilter: string,
  sort: ListSort,
  extra?: ExtraText,
): readonly T[] {
  const filtered = filterRecords(records, module, search, statusFilter, extra);
  if (filtered !== records) return sortRecords(filtered, module, sort.colonne, sort.sens);
  const sorted = entryOf(sortedLists, records);
  const key = `${module.id}|${sort.colonne ?? ''}|${sort.sens}`;
  let list = sorted.get(key) as readonly T[] | undefined;
  if (!list) {
    list = sortRecords(records, module, sort.colonne, sort.sens);
    sorted.set(key, list);
  }
  return list;
}

/** The key figures and the number of samples of a listed list, computed once per list. */
export function listSummary(listed: readonly Row[], module: ModuleDefinition): ListSummary {
  const known = entryOf(summaries, listed);
  let summary = known.get(module.id);
  if (!summary) {
    const basis = indicatorBasis(listed);
    summary = {
      chiffres: module.indicateurs.map((ind) => ind.formule(basis)),
      exemples: sampleCount(listed),
    };
    known.set(module.id, summary);
  }
  return summary;
}
