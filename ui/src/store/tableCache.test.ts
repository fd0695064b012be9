import { describe, expect, it } from 'vitest';
import { moduleTables } from '../modules/catalogue';
import { RecordStore } from './recordStore';
import { freshStore } from './testing';

type Store = Awaited<ReturnType<typeof freshStore>>['store'];

/** What every table holds, as this store serves it and as the database holds it. */
async function bothReadings(store: Store) {
  const fresh = new RecordStore(store.db);
  const served: Record<string, unknown> = {};
  const stored: Record<string, unknown> = {};
  for (const table of moduleTables) {
    for (const training of [false, true]) {
      served[`${table}/${training}`] = await store.readRecords(table, training);
      stored[`${table}/${training}`] = await fresh.readRecords(table, training);
    }
  }
  return { served, stored };
}

const at = '2026-12-01T00:00:00.000Z';
const steps: [string, (s: Store) => Promise<unknown>][] = [
  ['samples', (s) => s.generateSamples('u')],
  ['a save', (s) => s.saveRecord('caisse_eglise', { id: 'c1', montant_mvt: 10 }, 'u')],
  ['an update', (s) => s.saveRecord('caisse_eglise', { id: 'c1', montant_mvt: 20 }, 'u')],
  ['a training save', (s) => s.saveRecord('caisse_eglise', { id: 'c2' }, 'u', true)],
  ['a deletion', (s) => s.deleteRecords('fideles_eglise', ['ex-module1-1'], 'u')],
  [
    'markers',
    (s) =>
      s.applyTombstones([{ table: 'cultes_evenements', id: 'ex-module2-2', deleted_at: at }], 'u'),
  ],
  ['the samples erased', (s) => s.eraseSamples('u')],
  ['a restore', (s) => s.restoreTables({ materiel_eglise: [{ id: 'm1', modifie_le: at }] }, 'u')],
];

describe('tables kept in memory', () => {
  it('serve what the database holds after every kind of write', async () => {
    const { store } = await freshStore();
    await bothReadings(store); // every table read once
    for (const [name, step] of steps) {
      await step(store);
      const { served, stored } = await bothReadings(store);
      expect(served, name).toEqual(stored);
    }
  });

  it('are read from the database once: a write behind the store is not seen', async () => {
    const { store } = await freshStore();
    await store.saveRecord('caisse_eglise', { id: 'a' }, 'u');
    await store.db.put('caisse_eglise', { id: 'behind', modifie_le: at });
    expect((await store.readRecords('caisse_eglise')).map((r) => r.id)).toEqual(['a']);
    expect(await new RecordStore(store.db).countOperational('caisse_eglise')).toBe(2);
  });

  it('keep nothing of a write that failed', async () => {
    const { store } = await freshStore({ newId: () => 'meme-id' });
    await store.saveRecord('caisse_eglise', { id: 'a', op_uuid: 'op-a' }, 'u');
    await expect(
      store.saveRecord('caisse_eglise', { id: 'b', op_uuid: 'op-b' }, 'u'),
    ).rejects.toThrow();
    await expect(store.deleteRecords('caisse_eglise', ['a'], 'u')).rejects.toThrow();
    expect((await store.readRecords('caisse_eglise')).map((r) => r.id)).toEqual(['a']);
  });

  it('hand out records that cannot be changed in place', async () => {
    const { store } = await freshStore();
    await store.saveRecord('caisse_eglise', { id: 'a', designation: 'Quête' }, 'u');
    const [record] = await store.readRecords('caisse_eglise');
    expect(() => {
      record.designation = 'Autre';
    }).toThrow(TypeError);
    expect((await store.readRecords('caisse_eglise'))[0].designation).toBe('Quête');
  });

  it('hand each reader its own list: changing one leaves the next reading whole', async () => {
    const { store } = await freshStore();
    await store.saveRecord('caisse_eglise', { id: 'a' }, 'u');
    await store.saveRecord('caisse_eglise', { id: 'b' }, 'u');
    const first = await store.readRecords('caisse_eglise');
    first.splice(0, 1);
    first.reverse();
    expect((await store.readRecords('caisse_eglise')).map((r) => r.id)).toEqual(['b', 'a']);
  });
});
