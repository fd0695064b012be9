import type { RecordData, StoredRecord } from '../modules/types';
import { nowIso } from '../platform/clock';
import { uuidV4 } from '../platform/uuid';
import type { DeletionAction } from '../store/recordStore';

/** A change sent from a secondary device to the main device. */
export type Mutation =
  | { type: 'upsert'; table: string; record: StoredRecord; base_version: number }
  | { type: 'delete'; table: string; id: string };

/** What the channel to the main device answered. */
export interface MutationAnswer {
  issue: 'accepte' | 'conflit' | 'hors_ligne' | 'refuse';
  message?: string;
  record?: StoredRecord;
}

export type MutationSender = (m: Mutation) => Promise<MutationAnswer>;

export type SaveResult =
  | { ok: true; record: StoredRecord; message?: string }
  | { ok: false; message: string; conflit?: boolean };

export interface LocalStore {
  saveRecord(
    table: string,
    data: RecordData,
    user: string,
    training: boolean,
  ): Promise<StoredRecord>;
  deleteRecords(
    table: string,
    ids: readonly string[],
    user: string,
    opUuid?: string,
    action?: DeletionAction,
  ): Promise<number>;
}

/** Why records are removed: a person's deletion, or the undoing of an import just made. */
export type RemovalReason = 'suppression' | 'annulation-import';

/**
 * Where the workspace writes: the record store on the main device and in training mode,
 * otherwise mutations sent to the main device.
 */
export interface WriteChannel {
  save(table: string, data: RecordData, baseVersion?: number): Promise<SaveResult>;
  remove(
    table: string,
    ids: readonly string[],
    reason?: RemovalReason,
  ): Promise<{ ok: boolean; message?: string }>;
}

export function storeChannel(store: LocalStore, user: string, training: boolean): WriteChannel {
  return {
    async save(table, data) {
      try {
        return { ok: true, record: await store.saveRecord(table, data, user, training) };
      } catch (error) {
        return { ok: false, message: `Enregistrement non appliqué : ${String(error)}` };
      }
    },
    async remove(table, ids, reason = 'suppression') {
      try {
        const action = reason === 'annulation-import' ? 'ANNULATION_IMPORT_CSV' : undefined;
        await store.deleteRecords(table, ids, user, undefined, action);
        return { ok: true };
      } catch (error) {
        return { ok: false, message: `Suppression impossible : ${String(error)}` };
      }
    },
  };
}

/** The full record a secondary device sends for a save. */
export function buildRemoteRecord(data: RecordData, baseVersion: number | undefined): StoredRecord {
  const now = nowIso();
  return {
    ...data,
    id: data.id != null ? String(data.id) : uuidV4(),
    op_uuid: data.op_uuid != null ? String(data.op_uuid) : uuidV4(),
    version_enregistrement: (baseVersion ?? 0) + 1,
    cree_le: data.cree_le != null ? String(data.cree_le) : now,
    modifie_le: now,
    est_exemple: data.est_exemple ?? false,
    est_formation: false,
  };
}

export function remoteChannel(send: MutationSender): WriteChannel {
  return {
    async save(table, data, baseVersion) {
      const record = buildRemoteRecord(data, baseVersion);
      const answer = await send({ type: 'upsert', table, record, base_version: baseVersion ?? 0 });
      switch (answer.issue) {
        case 'conflit':
          return {
            ok: false,
            conflit: true,
            message:
              answer.message ??
              'Conflit détecté : choisissez la version dans la fenêtre de résolution.',
          };
        case 'hors_ligne':
          return {
            ok: true,
            record,
            message:
              answer.message ??
              'Hors ligne : fiche enregistrée en brouillon et mise en attente de synchronisation.',
          };
        case 'accepte':
          return { ok: true, record: answer.record ?? record, message: answer.message };
        default:
          return {
            ok: false,
            message: answer.message ?? "Enregistrement refusé par l'appareil maître.",
          };
      }
    },
    async remove(table, ids) {
      for (const id of ids) {
        const answer = await send({ type: 'delete', table, id });
        if (answer.issue !== 'accepte' && answer.issue !== 'hors_ligne') {
          return {
            ok: false,
            message: answer.message ?? "Suppression refusée par l'appareil maître.",
          };
        }
      }
      return { ok: true };
    },
  };
}
