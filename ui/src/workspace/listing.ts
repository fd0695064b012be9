import type { FieldDefinition, ModuleDefinition } from '../modules/types';
import { isAmountField, readNumber } from '../engine/amounts';
import { dateSortKey } from '../engine/dates';
import { countText } from '../engine/plural';
import { foldForSearch } from '../engine/searchFolding';

type Row = Readonly<Record<string, unknown>>;

export const ALL_STATUSES = 'TOUS';

function asText(value: unknown): string {
  return value === null || value === undefined ? '' : String(value);
}

/** Text found elsewhere that names a record (the names behind its member codes). */
export type ExtraText = (record: Row) => string;

const plainHaystacks = new WeakMap<object, string>();
const extraHaystacks = new WeakMap<ExtraText, WeakMap<object, string>>();

/** The folded text of all of a record's values, computed once per record and extra text. */
function haystackOf(r: Row, extra?: ExtraText): string {
  let cache = plainHaystacks;
  if (extra) {
    cache = extraHaystacks.get(extra) ?? new WeakMap();
    extraHaystacks.set(extra, cache);
  }
  let text = cache.get(r);
  if (text === undefined) {
    const values = Object.values(r).map(asText);
    if (extra) values.push(extra(r));
    text = foldForSearch(values.join(' '));
    cache.set(r, text);
  }
  return text;
}

/**
 * Keeps the records of the chosen status whose values, all joined (with the extra text of
 * each record, such as the names behind its codes), contain the search. With no search and
 * every status, answers the records themselves.
 */
export function filterRecords<T extends Row>(
  records: readonly T[],
  module: ModuleDefinition,
  search: string,
  statusFilter: string,
  extra?: ExtraText,
): readonly T[] {
  const status = module.champs.find((f) => f.type === 'statut');
  const wanted = foldForSearch(search);
  if (wanted === '' && (!status || statusFilter === ALL_STATUSES)) return records;
  return records.filter((r) => {
    if (status && statusFilter !== ALL_STATUSES && asText(r[status.cle]) !== statusFilter) {
      return false;
    }
    if (wanted === '') return true;
    return haystackOf(r, extra).includes(wanted);
  });
}

const collator = new Intl.Collator('fr');

function isNumericColumn(field: FieldDefinition): boolean {
  return (
    field.type === 'entier' || field.type === 'decimal' || isAmountField(field.cle, field.type)
  );
}

/** Compares two records on one column: numbers, dates year first, or French text order. */
export function columnComparator(field: FieldDefinition | undefined, key: string) {
  if (field && isNumericColumn(field)) {
    return (a: Row, b: Row) => (readNumber(a[key]) ?? 0) - (readNumber(b[key]) ?? 0);
  }
  if (field?.type === 'date') {
    return (a: Row, b: Row) => {
      const x = dateSortKey(asText(a[key]));
      const y = dateSortKey(asText(b[key]));
      return x < y ? -1 : x > y ? 1 : 0;
    };
  }
  return (a: Row, b: Row) => collator.compare(asText(a[key]), asText(b[key]));
}

/**
 * The sort key of a number or date column, computed once per record; null for a text
 * column, which is compared in French order.
 */
function sortKeyOf(field: FieldDefinition | undefined, key: string) {
  if (field && isNumericColumn(field)) return (r: Row) => readNumber(r[key]) ?? 0;
  if (field?.type === 'date') return (r: Row) => dateSortKey(asText(r[key]));
  return null;
}

/** A stable sort: records that compare equal keep their order. */
export function sortRecords<T extends Row>(
  records: readonly T[],
  module: ModuleDefinition,
  column: string | null,
  direction: 'asc' | 'desc',
): T[] {
  if (!column) return [...records];
  const field = module.champs.find((f) => f.cle === column);
  const sign = direction === 'desc' ? -1 : 1;
  const keyOf = sortKeyOf(field, column);
  if (!keyOf) {
    const compare = columnComparator(field, column);
    return [...records].sort((a, b) => sign * compare(a, b));
  }
  // Keys computed once, not at each of the n log n comparisons.
  const keyed = records.map((record) => ({ record, key: keyOf(record) }));
  keyed.sort((a, b) => sign * (a.key < b.key ? -1 : a.key > b.key ? 1 : 0));
  return keyed.map((k) => k.record);
}

/** A press on a heading: the same column reverses, another one sorts ascending. */
export function nextSort(
  current: { colonne: string | null; sens: 'asc' | 'desc' },
  pressed: string,
): { colonne: string; sens: 'asc' | 'desc' } {
  if (current.colonne === pressed) {
    return { colonne: pressed, sens: current.sens === 'asc' ? 'desc' : 'asc' };
  }
  return { colonne: pressed, sens: 'asc' };
}

/** Indicators count real records only, unless every listed record is a sample. */
export function indicatorBasis<T extends Row>(listed: readonly T[]): readonly T[] {
  const real = listed.filter((r) => r.est_exemple !== true);
  return real.length === 0 ? listed : real;
}

/** Whether the key figures leave samples out: some are listed beside real records. */
export function samplesLeftOut(listed: readonly Row[]): boolean {
  return samplesLeftOutOf(listed.length, sampleCount(listed));
}

/** The same for `n` listed records of which `samples` are samples. */
export function samplesLeftOutOf(n: number, samples: number): boolean {
  return samples > 0 && samples < n;
}

/**
 * The line under the list heading: "3 éléments (exemples)", "5 éléments dont 2 exemples",
 * then " · Lecture seule". It counts what the list shows, samples included, and says how many
 * of them the key figures leave out.
 */
export function countLine(listed: readonly Row[], canWrite: boolean): string {
  return countLineOf(listed.length, sampleCount(listed), canWrite);
}

/** How many of the listed records are samples. */
export function sampleCount(listed: readonly Row[]): number {
  let samples = 0;
  for (const r of listed) if (r.est_exemple === true) samples++;
  return samples;
}

/** The count line of `n` listed records of which `samples` are samples. */
export function countLineOf(n: number, samples: number, canWrite: boolean): string {
  let line = countText(n, 'élément', 'éléments');
  if (n > 0 && samples === n) line += ' (exemples)';
  else if (samples > 0) line += ` dont ${countText(samples, 'exemple', 'exemples')}`;
  if (!canWrite) line += ' · Lecture seule';
  return line;
}
