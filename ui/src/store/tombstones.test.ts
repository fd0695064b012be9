import { describe, expect, it } from 'vitest';
import type { JournalEntry } from './schema';
import { freshStore } from './testing';
import { checkMarkers } from './tombstones';

const T = 'fideles_eglise';
const AT = '2026-12-01T00:00:00.000Z';
const valid = { table: T, id: 'a', deleted_at: AT, deleted_by: 'diacre' };

describe('checkMarkers', () => {
  it.each([
    ['null', null],
    ['a text', 'fideles_eglise|a'],
    ['a number', 42],
    ['a list', [T, 'a']],
    ['a table that is not a register', { ...valid, table: 'comptes' }],
    ['no table', { id: 'a', deleted_at: AT }],
    ['an empty id', { ...valid, id: '' }],
    ['an id that is not text', { ...valid, id: 5 }],
    ['no instant', { table: T, id: 'a' }],
    ['an instant that is not one', { ...valid, deleted_at: 'hier' }],
    ['a date that does not exist', { ...valid, deleted_at: '2026-02-30T00:00:00.000Z' }],
    ['an instant without milliseconds', { ...valid, deleted_at: '2026-12-01T00:00:00Z' }],
  ])('leaves out %s', (_, value) => {
    expect(checkMarkers([value, valid])).toEqual({ valides: [valid], ignores: 1 });
  });

  it('keeps the four marker fields only, an author that is not text as empty', () => {
    expect(checkMarkers([{ ...valid, deleted_by: 3, extra: { x: 1 } }]).valides).toEqual([
      { ...valid, deleted_by: '' },
    ]);
  });

  it('counts a value that is not a list as one entry left out', () => {
    expect(checkMarkers({ tombstones: [valid] })).toEqual({ valides: [], ignores: 1 });
    expect(checkMarkers(undefined)).toEqual({ valides: [], ignores: 0 });
  });
});

describe('applyTombstones', () => {
  it('deletes, merges and logs together when the list holds a null marker', async () => {
    const { store } = await freshStore();
    await store.saveRecord(T, { id: 'a' }, 'u');
    expect(await store.applyTombstones([null, valid], 'sync')).toBe(1);
    expect(await store.db.get(T, 'a')).toBeUndefined();
    expect(await store.readTombstones()).toEqual([valid]);
    const entries = (await store.db.getAll('journal')) as JournalEntry[];
    expect(entries.map((e) => `${e.action} ${e.details}`).sort()).toEqual([
      'CREATION version=1',
      'SYNC_TOMBSTONES nb=1;ignores=1',
    ]);
    expect(await store.verifyJournal()).toEqual({ intact: true, total: 2 });
  });

  it('leaves nothing behind when its journal entry cannot be written', async () => {
    // Every journal entry gets the same id: the second append fails inside the transaction.
    const { store } = await freshStore({ newId: () => 'meme-id' });
    await store.saveRecord(T, { id: 'a' }, 'u');
    await expect(store.applyTombstones([valid], 'sync')).rejects.toThrow();
    expect(await store.db.get(T, 'a')).toBeDefined();
    expect(await store.readTombstones()).toEqual([]);
    expect(await store.readRecords(T)).toHaveLength(1);
  });

  it('logs a list of nothing but bad entries, and merges only markers', async () => {
    const { store } = await freshStore();
    expect(await store.applyTombstones('pas une liste', 'sync')).toBe(0);
    expect(await store.applyTombstones([], 'sync')).toBe(0);
    const entries = (await store.db.getAll('journal')) as JournalEntry[];
    expect(entries.map((e) => `${e.action} ${e.details}`)).toEqual([
      'SYNC_TOMBSTONES nb=0;ignores=1',
    ]);
    expect(await store.mergeTombstones([valid, null, { ...valid, table: 'meta' }])).toEqual([
      valid,
    ]);
  });

  it('reads a stored list with damaged entries as its markers, and deletes still work', async () => {
    const { store } = await freshStore();
    await store.db.put('meta', { cle: 'tombstones_sync', valeur: [null, valid, 'x'] });
    expect(await store.readTombstones()).toEqual([valid]);
    expect(await store.deleteRecords(T, ['b'], 'u')).toBe(1);
    expect((await store.readTombstones()).map((t) => t.id)).toEqual(['a', 'b']);
  });
});
