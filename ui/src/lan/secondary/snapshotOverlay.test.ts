import { describe, expect, it } from 'vitest';
import type { StoredRecord } from '../../modules/types';
import type { MutationRequest } from './mutationRequest';
import { overlayQueue } from './snapshotOverlay';

const rec = (id: string, extra: Record<string, unknown> = {}) =>
  ({ id, version_enregistrement: 1, ...extra }) as unknown as StoredRecord;
const upsert = (table: string, r: StoredRecord, op = `op-${r.id}`): MutationRequest => ({
  type: 'upsert',
  table,
  record: r,
  op_uuid: op,
  cree_le: '',
});
const del = (table: string, id: string, op = `del-${id}`): MutationRequest => ({
  type: 'delete',
  table,
  id,
  op_uuid: op,
  cree_le: '',
});
const ids = (list: StoredRecord[]) => list.map((r) => r.id);

describe('overlayQueue', () => {
  it('keeps the five module tables only, an empty one for each missing table', () => {
    const tables = overlayQueue(
      { fideles_eglise: [rec('a'), 'pas un enregistrement', { sans: 'id' }], comptes: [rec('x')] },
      [],
    );
    expect(Object.keys(tables)).toEqual([
      'fideles_eglise',
      'cultes_evenements',
      'dimes_offrandes',
      'materiel_eglise',
      'caisse_eglise',
    ]);
    expect(ids(tables.fideles_eglise)).toEqual(['a']);
    expect(tables.caisse_eglise).toEqual([]);
    expect(overlayQueue(null, []).fideles_eglise).toEqual([]);
  });

  it('lays the queue over in order: replace by id, new ones first, deletes remove', () => {
    const received = { fideles_eglise: [rec('a'), rec('b'), rec('c')] };
    const queue = [
      upsert('fideles_eglise', rec('b', { nom_complet: 'Marthe' })),
      upsert('fideles_eglise', rec('n1')),
      upsert('fideles_eglise', rec('n2')),
      del('fideles_eglise', 'a'),
      // A save then a delete of the same new record: it is gone.
      upsert('caisse_eglise', rec('k')),
      del('caisse_eglise', 'k'),
    ];
    const tables = overlayQueue(received, queue);
    expect(ids(tables.fideles_eglise)).toEqual(['n2', 'n1', 'b', 'c']);
    expect(tables.fideles_eglise[2].nom_complet).toBe('Marthe');
    expect(tables.caisse_eglise).toEqual([]);
    // The received arrays are copies: the snapshot itself is not changed.
    expect(ids(received.fideles_eglise)).toEqual(['a', 'b', 'c']);
  });

  it('a later save of the same record wins over an earlier one', () => {
    const tables = overlayQueue({ dimes_offrandes: [rec('d', { montant: 1000 })] }, [
      upsert('dimes_offrandes', rec('d', { montant: 2000 }), 'op1'),
      upsert('dimes_offrandes', rec('d', { montant: 3000 }), 'op2'),
    ]);
    expect(tables.dimes_offrandes.map((r) => r.montant)).toEqual([3000]);
  });
});
