import { describe, expect, it } from 'vitest';
import { APPLIED_OPERATIONS_CAP, APPLIED_OPERATIONS_KEY } from './appliedOperations';
import { freshStore } from './testing';

const T = 'caisse_eglise';

describe('operations applied once', () => {
  it('ignores the replay of an older save after the record moved on', async () => {
    const { store } = await freshStore();
    await store.saveRecord(T, { id: 'r', op_uuid: 'op-1', montant_mvt: 100 }, 'collab_wifi');
    await store.saveRecord(T, { id: 'r', op_uuid: 'op-2', montant_mvt: 900 }, 'pasteur');
    const replay = await store.saveRecord(
      T,
      { id: 'r', op_uuid: 'op-1', montant_mvt: 100 },
      'collab_wifi',
    );
    expect(replay).toMatchObject({ op_uuid: 'op-2', version_enregistrement: 2, montant_mvt: 900 });
    expect(await store.db.get(T, 'r')).toMatchObject({ op_uuid: 'op-2', montant_mvt: 900 });
    expect(await store.db.count('journal')).toBe(2);
  });

  it('does not bring back a record deleted after the replayed save', async () => {
    const { store } = await freshStore();
    await store.saveRecord(T, { id: 'r', op_uuid: 'op-1' }, 'collab_wifi');
    await store.deleteRecords(T, ['r'], 'pasteur');
    await store.saveRecord(T, { id: 'r', op_uuid: 'op-1' }, 'collab_wifi');
    expect(await store.db.get(T, 'r')).toBeUndefined();
    expect(await store.readRecords(T)).toEqual([]);
    expect((await store.readTombstones()).map((t) => t.id)).toEqual(['r']);
  });

  it('ignores the replay of a deletion after the record was saved again', async () => {
    const { store } = await freshStore();
    await store.saveRecord(T, { id: 'r' }, 'u');
    expect(await store.deleteRecords(T, ['r'], 'collab_wifi', 'op-del')).toBe(1);
    await store.saveRecord(T, { id: 'r', designation: 'Revenu' }, 'pasteur');
    expect(await store.deleteRecords(T, ['r'], 'collab_wifi', 'op-del')).toBe(0);
    expect(await store.db.get(T, 'r')).toMatchObject({ designation: 'Revenu' });
    expect(await store.db.count('journal')).toBe(3);
  });

  it('remembers an operation only when its change was written', async () => {
    const { store } = await freshStore({ newId: () => 'meme-id' });
    await store.appendJournalEntry('u', 'A', 'c', 'd');
    await expect(store.saveRecord(T, { id: 'r', op_uuid: 'op-1' }, 'u')).rejects.toThrow();
    expect(await store.readValue('meta', APPLIED_OPERATIONS_KEY)).toBeUndefined();
  });

  it('keeps the last 10 000 identifiers', async () => {
    const { store } = await freshStore();
    const old = Array.from({ length: APPLIED_OPERATIONS_CAP }, (_, i) => `ancien-${i}`);
    await store.db.put('meta', { cle: APPLIED_OPERATIONS_KEY, valeur: old });
    await store.saveRecord(T, { id: 'a', op_uuid: 'nouveau' }, 'u');
    const list = (await store.readValue('meta', APPLIED_OPERATIONS_KEY)) as string[];
    expect(list).toHaveLength(APPLIED_OPERATIONS_CAP);
    expect([list[0], list.at(-1)]).toEqual(['ancien-1', 'nouveau']);
    // The oldest is forgotten: its replay applies; a remembered one does not.
    await store.saveRecord(T, { id: 'b', op_uuid: 'ancien-0' }, 'u');
    await store.saveRecord(T, { id: 'c', op_uuid: 'ancien-2' }, 'u');
    expect((await store.readRecords(T)).map((r) => r.id).sort()).toEqual(['a', 'b']);
  });
});
