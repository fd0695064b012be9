import { moduleTables } from '../../modules/catalogue';
import type { StoredRecord } from '../../modules/types';

/** A collaborator's change handed back by the server, ready for the record store. */
export type PulledChange =
  | { type: 'upsert'; table: string; record: StoredRecord; utilisateur: string; op_uuid: string }
  | { type: 'delete'; table: string; id: string; utilisateur: string; op_uuid?: string };

const isObject = (v: unknown): v is Record<string, unknown> =>
  v !== null && typeof v === 'object' && !Array.isArray(v);

const nonEmpty = (v: unknown): v is string => typeof v === 'string' && v !== '';

/**
 * The pulled changes the record store may apply, in the order received. Only changes of the
 * five module tables are taken: the server refuses others too, and this is the second lock.
 * A save keeps the operation id it was sent with (the store ignores an operation it has
 * already applied); a change without user is the store's "collab_wifi".
 */
export function pulledChanges(mutations: readonly unknown[]): PulledChange[] {
  const changes: PulledChange[] = [];
  for (const m of mutations) {
    if (!isObject(m) || !nonEmpty(m.table) || !moduleTables.includes(m.table)) continue;
    const utilisateur = nonEmpty(m.utilisateur) ? m.utilisateur : 'collab_wifi';
    if (m.type === 'upsert' && isObject(m.record) && nonEmpty(m.record.id)) {
      const op = nonEmpty(m.op_uuid) ? m.op_uuid : m.record.op_uuid;
      if (!nonEmpty(op)) continue;
      const record = { ...m.record, op_uuid: op } as StoredRecord;
      changes.push({ type: 'upsert', table: m.table, record, utilisateur, op_uuid: op });
    } else if (m.type === 'delete' && nonEmpty(m.id)) {
      const change: PulledChange = { type: 'delete', table: m.table, id: m.id, utilisateur };
      if (nonEmpty(m.op_uuid)) change.op_uuid = m.op_uuid;
      changes.push(change);
    }
  }
  return changes;
}
