import { describe, expect, it } from 'vitest';
import type { StoredRecord } from '../../modules/types';
import { memoryStorage } from '../../platform/storage';
import type { MutationOutcome } from './answers';
import type { MutationRequest } from './mutationRequest';
import { dropRecordSaves, enqueue, OFFLINE_QUEUE_KEY, readQueue } from './offlineQueue';
import { replayQueue } from './replay';

const T = 'fideles_eglise';
type Upsert = Extract<MutationRequest, { type: 'upsert' }>;
const upsert = (op: string, id = op): Upsert => ({
  type: 'upsert',
  table: T,
  record: { id, nom_complet: op } as unknown as StoredRecord,
  op_uuid: op,
  base_version: 1,
  cree_le: '2026-12-14T08:00:00.000Z',
});
const ops = (q: MutationRequest[]) => q.map((m) => m.op_uuid);

describe('offline queue in local storage', () => {
  it.each([
    ['missing', null],
    ['not JSON', '{pas du json'],
    ['not a list', '{"type":"upsert"}'],
  ])('reads as empty when %s', (_name, text) => {
    const storage = memoryStorage(text === null ? {} : { [OFFLINE_QUEUE_KEY]: text });
    expect(readQueue(storage)).toEqual([]);
  });

  it('leaves out entries that are not changes of a module table', () => {
    const storage = memoryStorage({
      [OFFLINE_QUEUE_KEY]: JSON.stringify([
        upsert('a'),
        { ...upsert('b'), table: 'comptes' },
        { type: 'delete', table: T, op_uuid: 'c' },
        { type: 'delete', table: T, op_uuid: 'd', id: 'x' },
        { ...upsert('e'), op_uuid: '' },
        42,
      ]),
    });
    expect(ops(readQueue(storage))).toEqual(['a', 'd']);
  });

  it('adds at the end, and a change sent again replaces its earlier copy', () => {
    const storage = memoryStorage();
    enqueue(storage, upsert('a'));
    enqueue(storage, upsert('b'));
    enqueue(storage, {
      ...upsert('a'),
      record: { id: 'a', nom_complet: 'encore' } as unknown as StoredRecord,
    });
    const queue = readQueue(storage);
    expect(ops(queue)).toEqual(['b', 'a']);
    expect((queue[1] as Upsert).record.nom_complet).toBe('encore');
  });

  it('a settled conflict drops every queued save of that record, and only those', () => {
    const storage = memoryStorage();
    enqueue(storage, upsert('s1', 'r1'));
    enqueue(storage, upsert('s2', 'r2'));
    enqueue(storage, upsert('s3', 'r1'));
    enqueue(storage, { type: 'delete', table: T, id: 'r1', op_uuid: 'd1', cree_le: '' });
    enqueue(storage, { ...upsert('s4', 'r1'), table: 'caisse_eglise' });
    expect(ops(dropRecordSaves(storage, T, 'r1'))).toEqual(['s2', 'd1', 's4']);
  });
});

/** A server whose answers are given in order; it records what it received. */
function server(answers: MutationOutcome[], during?: () => void) {
  const received: string[] = [];
  return {
    received,
    send: (m: MutationRequest): Promise<MutationOutcome> => {
      received.push(m.op_uuid);
      during?.();
      return Promise.resolve(answers.shift() ?? { kind: 'accepte', idempotent: false });
    },
  };
}

describe('replayQueue', () => {
  it('sends in order and empties the queue when all went through', async () => {
    const storage = memoryStorage();
    for (const op of ['1', '2', '3']) enqueue(storage, upsert(op));
    const s = server([]);
    const result = await replayQueue(storage, s.send);
    expect(s.received).toEqual(['1', '2', '3']);
    expect(result).toMatchObject({ horsLigne: false, restants: [] });
    expect(readQueue(storage)).toEqual([]);
  });

  it('stops at the first offline answer: that change and the later ones stay, the first is not sent again', async () => {
    const storage = memoryStorage();
    for (const op of ['1', '2', '3']) enqueue(storage, upsert(op));
    const first = server([
      { kind: 'accepte', idempotent: false },
      { kind: 'hors_ligne', message: '' },
    ]);
    const result = await replayQueue(storage, first.send);
    expect(first.received).toEqual(['1', '2']);
    expect(result.horsLigne).toBe(true);
    expect(ops(result.restants)).toEqual(['2', '3']);

    const second = server([]);
    await replayQueue(storage, second.send);
    expect(second.received).toEqual(['2', '3']);
    expect(readQueue(storage)).toEqual([]);
  });

  it('keeps a change queued by a failed send while the replay runs', async () => {
    const storage = memoryStorage();
    enqueue(storage, upsert('1'));
    enqueue(storage, upsert('2'));
    let added = false;
    const s = server([], () => {
      if (!added) enqueue(storage, upsert('late'));
      added = true;
    });
    const result = await replayQueue(storage, s.send);
    expect(s.received).toEqual(['1', '2']);
    expect(ops(result.restants)).toEqual(['late']);
  });

  it('role refusals and invalid changes leave the queue; conflicts are collected for the dialog', async () => {
    const storage = memoryStorage();
    for (const op of ['1', '2', '3']) enqueue(storage, upsert(op));
    const current = { id: '2', version_enregistrement: 5 } as unknown as StoredRecord;
    const s = server([
      { kind: 'echec', message: 'Rôle Lecteur : accès strictement en lecture seule.' },
      { kind: 'conflit', message: '', current },
      { kind: 'accepte', idempotent: true },
    ]);
    const result = await replayQueue(storage, s.send);
    expect(result.restants).toEqual([]);
    expect(result.conflits).toEqual([
      { table: T, id: '2', local: upsert('2').record, distant: current, source: 'wifi' },
    ]);
  });

  it('a refused session stops the replay and keeps what was not sent', async () => {
    const storage = memoryStorage();
    for (const op of ['1', '2', '3']) enqueue(storage, upsert(op));
    const s = server([
      { kind: 'accepte', idempotent: false },
      { kind: 'refus', message: 'Session révoquée par le Propriétaire.' },
    ]);
    const result = await replayQueue(storage, s.send);
    expect(result.refus).toBe('Session révoquée par le Propriétaire.');
    expect(ops(result.restants)).toEqual(['2', '3']);
  });
});
