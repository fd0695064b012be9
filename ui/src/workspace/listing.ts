import type { FieldDefinition, ModuleDefinition } from '../modules/types';
import { isAmountField, readNumber } from '../engine/amounts';
import { dateSortKey } from '../engine/dates';

type Row = Readonly<Record<string, unknown>>;

export const ALL_STATUSES = 'TOUS';

/** Search text without accents (marks U+0300 to U+036F), lower case, trimmed. */
export function normaliseSearch(text: string): string {
  return text
    .normalize('NFD')
    .replace(/[\u0300-\u036f]/g, '')
    .toLowerCase()
    .trim();
}

function asText(value: unknown): string {
  return value === null || value === undefined ? '' : String(value);
}

/** The normalised text of all of a record's values, computed once per stored record. */
const haystacks = new WeakMap<object, string>();
function haystackOf(r: Row): string {
  let text = haystacks.get(r);
  if (text === undefined) {
    text = normaliseSearch(Object.values(r).map(asText).join(' '));
    haystacks.set(r, text);
  }
  return text;
}

/** Keeps the records of the chosen status whose values, all joined, contain the search. */
export function filterRecords<T extends Row>(
  records: readonly T[],
  module: ModuleDefinition,
  search: string,
  statusFilter: string,
): T[] {
  const status = module.champs.find((f) => f.type === 'statut');
  const wanted = normaliseSearch(search);
  return records.filter((r) => {
    if (status && statusFilter !== ALL_STATUSES && asText(r[status.cle]) !== statusFilter) {
      return false;
    }
    if (wanted === '') return true;
    return haystackOf(r).includes(wanted);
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

/** "3 éléments (exemples) · Lecture seule" under the list heading. */
export function countLine(listed: readonly Row[], canWrite: boolean): string {
  const n = listed.length;
  let line = `${n} ${n > 1 ? 'éléments' : 'élément'}`;
  if (n > 0 && listed.every((r) => r.est_exemple === true)) line += ' (exemples)';
  if (!canWrite) line += ' · Lecture seule';
  return line;
}
