import { openDB } from 'idb';
import { IDBFactory } from 'fake-indexeddb';
import { afterEach, describe, expect, it, vi } from 'vitest';
import legacyJournal from './fixtures/journal-ancien.json';
import { openDatabase } from './database';
import { chainInput, GENESIS_HASH } from './journal';
import { RecordStore } from './recordStore';
import { FIXED_STORES, MODULE_STORES, type JournalEntry } from './schema';
import { sha256Hex } from './sha256';
import { freshStore } from './testing';

type Store = Awaited<ReturnType<typeof freshStore>>['store'];

const cibles = (entries: readonly JournalEntry[]) => entries.map((e) => e.cible);

/** A clock that reads the given instants in turn. */
function readings(instants: string[]) {
  let n = 0;
  return () => instants[Math.min(n++, instants.length - 1)];
}

describe('journal instants and order', () => {
  it('stamps each entry with the instant it was written, after a clock mistake too', async () => {
    const instants = [
      '2026-12-14T08:00:00.000Z',
      '2027-12-14T08:01:00.000Z', // the clock ran a year ahead for one entry
      '2026-12-14T08:02:00.000Z',
      '2026-12-14T08:03:00.000Z',
    ];
    const { store } = await freshStore({ now: readings(instants) });
    for (const c of ['un', 'deux', 'trois', 'quatre'])
      await store.appendJournalEntry('u', 'A', c, 'd');
    const recent = await store.recentJournal(10);
    expect(cibles(recent)).toEqual(['quatre', 'trois', 'deux', 'un']);
    expect(recent.map((e) => e.horodatage)).toEqual([...instants].reverse());
    expect(recent.map((e) => e.sequence)).toEqual([4, 3, 2, 1]);
    expect(await store.verifyJournal()).toEqual({ intact: true, total: 4 });
  });

  it('breaks the chain when entries are put in another order', async () => {
    const { store } = await freshStore();
    for (const c of ['un', 'deux', 'trois', 'quatre'])
      await store.appendJournalEntry('u', 'A', c, 'd');
    const [, second, third] = await store.recentJournal(10).then((r) => r.reverse());
    await store.db.put('journal', { ...second, sequence: third.sequence });
    await store.db.put('journal', { ...third, sequence: second.sequence });
    expect(await store.verifyJournal()).toEqual({ intact: false, total: 4, anomalieIndex: 1 });
  });

  it.each([
    ['shares the sequence of an earlier one', 1],
    ['has a sequence past the end', 9],
    ['has a sequence that is not a number', '3'],
  ])('breaks the chain when an entry %s', async (_, sequence) => {
    const { store } = await freshStore();
    for (const c of ['un', 'deux', 'trois', 'quatre'])
      await store.appendJournalEntry('u', 'A', c, 'd');
    const third = (await store.recentJournal(10))[1];
    await store.db.put('journal', { ...third, sequence });
    expect(await store.verifyJournal()).toMatchObject({ intact: false, total: 4 });
  });

  it('gives the last entries newest first, as many as asked', async () => {
    const { store } = await freshStore();
    expect(await store.recentJournal(5)).toEqual([]);
    for (let i = 0; i < 6; i++) await store.appendJournalEntry('u', 'A', `c${i}`, 'd');
    expect(cibles(await store.recentJournal(3))).toEqual(['c5', 'c4', 'c3']);
    expect(await store.recentJournal(0)).toEqual([]);
  });
});

/** The fixture: a journal written before entries kept their append sequence. */
const legacy = legacyJournal as JournalEntry[];

async function withLegacyJournal(): Promise<Store> {
  const { store } = await freshStore();
  for (const e of legacy) await store.db.put('journal', e);
  return store;
}

describe('a journal written before the append sequence', () => {
  it('verifies, and new entries chain after its last entry by instant', async () => {
    const store = await withLegacyJournal();
    expect(legacy.every((e) => e.sequence === undefined)).toBe(true);
    expect(await store.verifyJournal()).toEqual({ intact: true, total: 5 });
    expect(cibles(await store.recentJournal(2))).toEqual(['tous_modules', 'caisse_eglise']);

    await store.appendJournalEntry('pasteur', 'MAJ_PARAMETRES', 'structure', 'Nouveau nom');
    await store.appendJournalEntry('pasteur', 'CREATION', 'caisse_eglise:x', 'version=1');
    expect(await store.verifyJournal()).toEqual({ intact: true, total: 7 });
    const recent = await store.recentJournal(10);
    expect(recent.map((e) => e.action)).toEqual([
      'CREATION',
      'MAJ_PARAMETRES',
      'EFFACEMENT_EXEMPLES',
      'SUPPRESSION_GROUPEE',
      'GENERATION_EXEMPLES',
      'MAJ_PARAMETRES',
      'INITIALISATION',
    ]);
    expect(recent[1].hash_precedent).toBe(recent[2].hash_courant);
    expect(recent[1].sequence).toBe(1);
  });

  it.each([
    ['a changed entry', 'SUPPRESSION_GROUPEE', 3],
    ['a removed entry', 'GENERATION_EXEMPLES', 2],
  ])('still reports %s', async (kind, action, index) => {
    const store = await withLegacyJournal();
    const target = legacy.find((e) => e.action === action)!;
    if (kind === 'a removed entry') await store.db.delete('journal', target.id);
    else await store.db.put('journal', { ...target, details: 'nb=0' });
    const check = await store.verifyJournal();
    expect(check).toMatchObject({ intact: false, anomalieIndex: index });
  });

  it('is kept and upgraded in place by the first opening of this version', async () => {
    globalThis.indexedDB = new IDBFactory();
    // The database as version 1 laid it out: no index on the append sequence.
    const old = await openDB('orvane-v1', 1, {
      upgrade(db) {
        for (const spec of [...FIXED_STORES, ...MODULE_STORES]) {
          const s = db.createObjectStore(spec.name, { keyPath: spec.keyPath });
          for (const i of spec.indexes) if (i !== 'sequence') s.createIndex(i, i);
        }
      },
    });
    for (const e of legacy) await old.put('journal', e);
    await old.put('fideles_eglise', { id: 'f1', code_fidele: 'FID-2026-0007' });
    old.close();

    const db = await openDatabase('orvane-v1');
    expect(db.version).toBe(2);
    expect([...db.transaction('journal').store.indexNames]).toContain('sequence');
    const store = new RecordStore(db);
    expect(await store.verifyJournal()).toEqual({ intact: true, total: 5 });
    expect(await db.get('fideles_eglise', 'f1')).toEqual({
      id: 'f1',
      code_fidele: 'FID-2026-0007',
    });
    await store.appendJournalEntry('pasteur', 'A', 'c', 'd');
    expect(await store.verifyJournal()).toEqual({ intact: true, total: 6 });
  });
});

/** Writes a valid chain of `count` entries directly, in one transaction. */
async function writeChain(store: Store, count: number): Promise<JournalEntry[]> {
  const tx = store.db.transaction('journal', 'readwrite');
  const entries: JournalEntry[] = [];
  let previous = GENESIS_HASH;
  for (let i = 0; i < count; i++) {
    const base = {
      // Ids in another order than the chain, so that reading by key must be reordered.
      id: sha256Hex(String(i)),
      horodatage: '2026-12-14T08:00:00.000Z',
      utilisateur: 'pasteur',
      action: 'MODIFICATION',
      cible: `caisse_eglise:${i}`,
      details: 'version=1',
      hash_precedent: previous,
    };
    previous = sha256Hex(chainInput(base));
    const entry = { ...base, hash_courant: previous, sequence: i + 1 };
    entries.push(entry);
    void tx.store.put(entry);
  }
  await tx.done;
  return entries;
}

describe('verifyJournal over a long chain', () => {
  afterEach(() => vi.restoreAllMocks());

  it('reads and checks in slices, telling its progress up to the total', async () => {
    const { store } = await freshStore();
    await writeChain(store, 2345);
    // A clock that moves 20 ms at each reading: every slice runs out of time at its first
    // check, whatever the speed of the machine running the test.
    let now = 0;
    vi.spyOn(performance, 'now').mockImplementation(() => (now += 20));
    const progress: number[] = [];
    const check = await store.verifyJournal((done, total) => {
      expect(total).toBe(2345);
      progress.push(done);
    });
    expect(check).toEqual({ intact: true, total: 2345 });
    expect(progress.length).toBeGreaterThanOrEqual(3);
    expect(progress).toEqual([...progress].sort((a, b) => a - b));
    expect(progress.at(-1)).toBe(2345);
  });

  it('reports the first bad entry in chain order, wherever its key sorts', async () => {
    const { store } = await freshStore();
    const entries = await writeChain(store, 2345);
    await store.db.put('journal', { ...entries[1700], utilisateur: 'intrus' });
    await store.db.put('journal', { ...entries[2100], details: 'version=9' });
    expect(await store.verifyJournal()).toEqual({
      intact: false,
      total: 2345,
      anomalieIndex: 1700,
    });
  });
});
