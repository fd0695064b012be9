import { localStore, type SafeStorage } from '../platform/storage';
import type { CellAlignment, Density } from './types';

export const TABLE_ALIGN_KEY = 'orvane-table-align-v1';

/** One table's alignment choices: a density, column entries and cell entries. */
export interface TablePrefs {
  densiteGlobale: Density;
  colonnes: Record<string, CellAlignment>;
  cellules: Record<string, CellAlignment>;
}

const H = ['left', 'center', 'right'];
const V = ['top', 'middle', 'bottom'];
const DENSITIES = ['compact', 'normal', 'confort'];

export function defaultTablePrefs(): TablePrefs {
  return { densiteGlobale: 'normal', colonnes: {}, cellules: {} };
}

function isObject(value: unknown): value is Record<string, unknown> {
  return value !== null && typeof value === 'object' && !Array.isArray(value);
}

/** Keeps only the valid properties of an alignment; `null` when none is left. */
export function sanitiseAlignment(value: unknown): CellAlignment | null {
  if (!isObject(value)) return null;
  const result: CellAlignment = {};
  if (typeof value.h === 'string' && H.includes(value.h)) result.h = value.h as CellAlignment['h'];
  if (typeof value.v === 'string' && V.includes(value.v)) result.v = value.v as CellAlignment['v'];
  if (typeof value.pad === 'string' && DENSITIES.includes(value.pad)) {
    result.pad = value.pad as Density;
  }
  return Object.keys(result).length === 0 ? null : result;
}

function sanitiseEntries(value: unknown): Record<string, CellAlignment> {
  const entries: Record<string, CellAlignment> = {};
  if (!isObject(value)) return entries;
  for (const [key, raw] of Object.entries(value)) {
    if (key === '__proto__') continue;
    const clean = sanitiseAlignment(raw);
    if (clean) entries[key] = clean;
  }
  return entries;
}

/** A table's preferences with every value outside its set dropped. */
export function sanitiseTablePrefs(value: unknown): TablePrefs {
  if (!isObject(value)) return defaultTablePrefs();
  const density = value.densiteGlobale;
  return {
    densiteGlobale:
      typeof density === 'string' && DENSITIES.includes(density) ? (density as Density) : 'normal',
    colonnes: sanitiseEntries(value.colonnes),
    cellules: sanitiseEntries(value.cellules),
  };
}

function readAll(storage: SafeStorage): Record<string, unknown> {
  const text = storage.get(TABLE_ALIGN_KEY);
  if (text === null) return {};
  try {
    const parsed: unknown = JSON.parse(text);
    return isObject(parsed) ? parsed : {};
  } catch {
    return {};
  }
}

export function readTablePrefs(tableKey: string, storage: SafeStorage = localStore): TablePrefs {
  const all = readAll(storage);
  return Object.hasOwn(all, tableKey) ? sanitiseTablePrefs(all[tableKey]) : defaultTablePrefs();
}

export function writeTablePrefs(
  tableKey: string,
  prefs: TablePrefs,
  storage: SafeStorage = localStore,
): TablePrefs {
  const clean = sanitiseTablePrefs(prefs);
  const all = readAll(storage);
  all[tableKey] = clean;
  storage.set(TABLE_ALIGN_KEY, JSON.stringify(all));
  return clean;
}

function merged(existing: CellAlignment | undefined, change: CellAlignment): CellAlignment {
  return { ...existing, ...change };
}

/** Merges properties into one cell's entry ("<row id>::<field key>"). */
export function setCellAlignment(
  tableKey: string,
  rowId: string,
  fieldKey: string,
  change: CellAlignment,
  storage: SafeStorage = localStore,
): TablePrefs {
  const prefs = readTablePrefs(tableKey, storage);
  const key = `${rowId}::${fieldKey}`;
  prefs.cellules[key] = merged(prefs.cellules[key], change);
  return writeTablePrefs(tableKey, prefs, storage);
}

/** Merges properties into one column's entry. */
export function setColumnAlignment(
  tableKey: string,
  fieldKey: string,
  change: CellAlignment,
  storage: SafeStorage = localStore,
): TablePrefs {
  const prefs = readTablePrefs(tableKey, storage);
  prefs.colonnes[fieldKey] = merged(prefs.colonnes[fieldKey], change);
  return writeTablePrefs(tableKey, prefs, storage);
}

export function setTableDensity(
  tableKey: string,
  density: Density,
  storage: SafeStorage = localStore,
): TablePrefs {
  return writeTablePrefs(
    tableKey,
    { ...readTablePrefs(tableKey, storage), densiteGlobale: density },
    storage,
  );
}

export function resetTablePrefs(tableKey: string, storage: SafeStorage = localStore): TablePrefs {
  return writeTablePrefs(tableKey, defaultTablePrefs(), storage);
}

/** How many choices differ from the defaults: cell entries, column entries and the density. */
export function customisationCount(prefs: TablePrefs): number {
  return (
    Object.keys(prefs.cellules).length +
    Object.keys(prefs.colonnes).length +
    (prefs.densiteGlobale !== 'normal' ? 1 : 0)
  );
}
