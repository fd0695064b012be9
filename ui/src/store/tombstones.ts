import type { Tombstone } from './schema';

export const TOMBSTONE_KEY = 'tombstones_sync';
export const TOMBSTONE_CAP = 2000;

/** The stored list, or an empty one when the entry is missing or not a list. */
export function tombstoneList(value: unknown): Tombstone[] {
  return Array.isArray(value) ? (value as Tombstone[]) : [];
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
