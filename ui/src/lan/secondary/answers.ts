import type { StoredRecord } from '../../modules/types';

/** What came back from the server: its status and JSON body, or no answer at all. */
export type Reply = { status: number; body: unknown } | { status: 'reseau' };

const isObject = (v: unknown): v is Record<string, unknown> =>
  v !== null && typeof v === 'object' && !Array.isArray(v);

const errorText = (body: unknown): string | undefined => {
  const e = isObject(body) ? body.erreur : undefined;
  return typeof e === 'string' && e !== '' ? e : undefined;
};

export interface SnapshotContent {
  revision: number;
  structure: Record<string, unknown> | undefined;
  compte: Record<string, unknown>;
  /** Absent when the server left the tables out (it has nothing newer than what we hold). */
  tables: unknown;
  /** The tables are only those changed since the revision named in the request. */
  partial: boolean;
}

export type SnapshotOutcome =
  | { kind: 'ok'; snapshot: SnapshotContent }
  | { kind: 'refus'; message: string }
  | { kind: 'echec'; message: string };

export const NETWORK_DOWN = 'Réseau Wi-Fi temporairement inaccessible.';

/** The snapshot answer: a refused session, a failure, or the content. */
export function snapshotOutcome(reply: Reply): SnapshotOutcome {
  if (reply.status === 'reseau') return { kind: 'echec', message: NETWORK_DOWN };
  if (reply.status === 401 || reply.status === 403) {
    return {
      kind: 'refus',
      message: errorText(reply.body) ?? 'Session expirée ou révoquée par le Propriétaire.',
    };
  }
  const b = reply.body;
  if (!isObject(b) || b.ok !== true || !isObject(b.compte)) {
    return { kind: 'echec', message: errorText(b) ?? NETWORK_DOWN };
  }
  return {
    kind: 'ok',
    snapshot: {
      revision: typeof b.revision === 'number' ? b.revision : 0,
      structure: isObject(b.structure) ? b.structure : undefined,
      compte: b.compte,
      tables: 'tables' in b ? b.tables : undefined,
      partial: b.tables_partielles === true,
    },
  };
}

export type MutationOutcome =
  | { kind: 'accepte'; record?: StoredRecord; idempotent: boolean }
  | { kind: 'refus'; message: string }
  | { kind: 'hors_ligne'; message: string }
  | { kind: 'conflit'; message: string; current?: StoredRecord }
  | { kind: 'echec'; message: string };

export const QUEUED_OFFLINE = 'Hors ligne\u00a0: opération mise en attente de synchronisation.';

/**
 * The answer to a change. A server that is not there, overloaded (5xx) or answering
 * something that is not JSON counts as offline: the change waits in the queue and is sent
 * again, rather than being dropped.
 */
export function mutationOutcome(reply: Reply): MutationOutcome {
  if (reply.status === 'reseau' || reply.status >= 500) {
    return { kind: 'hors_ligne', message: QUEUED_OFFLINE };
  }
  const b = isObject(reply.body) ? reply.body : {};
  switch (reply.status) {
    case 401:
      return { kind: 'refus', message: errorText(b) ?? 'Session révoquée ou expirée.' };
    case 403:
      return { kind: 'echec', message: errorText(b) ?? 'Action refusée pour votre rôle.' };
    case 409:
      return {
        kind: 'conflit',
        message: errorText(b) ?? 'Conflit de version.',
        current: isObject(b.current) ? (b.current as StoredRecord) : undefined,
      };
    default:
      if (!isObject(reply.body)) return { kind: 'hors_ligne', message: QUEUED_OFFLINE };
      if (b.ok === true) {
        return {
          kind: 'accepte',
          record: isObject(b.record) ? (b.record as StoredRecord) : undefined,
          idempotent: b.idempotent === true,
        };
      }
      return { kind: 'echec', message: errorText(b) ?? "Action refusée par l'appareil maître." };
  }
}
