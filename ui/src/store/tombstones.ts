import { moduleTables } from '../modules/catalogue';
import type { Tombstone } from './schema';

export const TOMBSTONE_KEY = 'tombstones_sync';
export const TOMBSTONE_CAP = 2000;

/** An instant as the system writes it: ISO 8601 UTC with milliseconds, a real date. */
const INSTANT = /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$/;
function isInstant(value: unknown): value is string {
  if (typeof value !== 'string' || !INSTANT.test(value)) return false;
  const ms = Date.parse(value);
  return !Number.isNaN(ms) && new Date(ms).toISOString() === value;
}

/** The marker a value describes, or null when it is not one. */
function markerOf(value: unknown): Tombstone | null {
  if (value === null || typeof value !== 'object' || Array.isArray(value)) return null;
  const v = value as Record<string, unknown>;
  if (typeof v.table !== 'string' || !moduleTables.includes(v.table)) return null;
  if (typeof v.id !== 'string' || v.id === '') return null;
  if (!isInstant(v.deleted_at)) return null;
  const deletedBy = typeof v.deleted_by === 'string' ? v.deleted_by : '';
  return { table: v.table, id: v.id, deleted_at: v.deleted_at, deleted_by: deletedBy };
}

export interface CheckedMarkers {
  /** The usable markers, in their order, with only the four marker fields. */
  valides: Tombstone[];
  /** How many entries were left out. */
  ignores: number;
}

/**
 * Checks deletion markers that come from outside (a sync package, a LAN snapshot, the
 * stored list): each must be an object naming one of the module tables, with a non-empty
 * `id` and a valid `deleted_at` instant. Anything else, and a value that is not a list, is
 * left out and counted.
 */
export function checkMarkers(list: unknown): CheckedMarkers {
  if (!Array.isArray(list)) return { valides: [], ignores: list == null ? 0 : 1 };
  const valides: Tombstone[] = [];
  for (const value of list as unknown[]) {
    const marker = markerOf(value);
    if (marker) valides.push(marker);
  }
  return { valides, ignores: list.length - valides.length };
}

/** The stored list, or an empty one when the entry is missing or not a list. */
export function tombstoneList(value: unknown): Tombstone[] {
  return checkMarkers(value).valides;
}

const keyOf = (t: Pick<Tombstone, 'table' | 'id'>) => `${t.table}|${t.id}`;

/**
 * Lays `incoming` over `stored` keyed by table and id: a marker already present keeps its
 * place and takes the new value, new ones go to the end; the last 2000 are kept.
 */
export function mergeMarkers(
  stored: readonly Tombstone[],
  incoming: readonly Tombstone[],
): Tombstone[] {
  const byKey = new Map<string, Tombstone>();
  for (const t of stored) byKey.set(keyOf(t), t);
  for (const t of incoming) byKey.set(keyOf(t), t);
  return [...byKey.values()].slice(-TOMBSTONE_CAP);
}

/** The list without the marker of one record; the same array when there was none. */
export function withoutMarker(list: Tombstone[], table: string, id: string): Tombstone[] {
  const next = list.filter((t) => !(t.table === table && t.id === id));
  return next.length === list.length ? list : next;
}
