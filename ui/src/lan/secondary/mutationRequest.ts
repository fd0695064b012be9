import { moduleTables } from '../../modules/catalogue';
import type { StoredRecord } from '../../modules/types';

/** One change as a secondary device sends it to the main device's server. */
export type MutationRequest =
  | {
      type: 'upsert';
      table: string;
      op_uuid: string;
      record: StoredRecord;
      base_version?: number;
      cree_le: string;
    }
  | { type: 'delete'; table: string; op_uuid: string; id: string; cree_le: string };

const isObject = (v: unknown): v is Record<string, unknown> =>
  v !== null && typeof v === 'object' && !Array.isArray(v);

/** A value read back from storage, when it is a usable change of a module table. */
export function asMutationRequest(value: unknown): MutationRequest | null {
  if (!isObject(value)) return null;
  const { type, table, op_uuid, cree_le } = value;
  if (typeof table !== 'string' || !moduleTables.includes(table)) return null;
  if (typeof op_uuid !== 'string' || op_uuid === '') return null;
  const created = typeof cree_le === 'string' ? cree_le : '';
  if (type === 'delete') {
    const id = value.id;
    if (typeof id !== 'string' || id === '') return null;
    return { type, table, op_uuid, id, cree_le: created };
  }
  if (type === 'upsert') {
    const record = value.record;
    if (!isObject(record) || typeof record.id !== 'string' || record.id === '') return null;
    const base = value.base_version;
    const request: MutationRequest = {
      type,
      table,
      op_uuid,
      record: record as StoredRecord,
      cree_le: created,
    };
    if (Number.isSafeInteger(base) && (base as number) >= 0) request.base_version = base as number;
    return request;
  }
  return null;
}

/** The id of the record a change is about. */
export function recordIdOf(m: MutationRequest): string {
  return m.type === 'upsert' ? m.record.id : m.id;
}
