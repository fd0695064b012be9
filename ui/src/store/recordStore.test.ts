import { describe, expect, it } from 'vitest';
import { databaseName, moduleIndexes, MODULE_STORES } from './schema';
import type { JournalEntry } from './schema';
import { freshStore } from './testing';
import { TOMBSTONE_KEY } from './tombstones';

const T = 'fideles_eglise';

/** The journal in append order. */
async function journal(store: Awaited<ReturnType<typeof freshStore>>['store']) {
  return (await store.db.getAllFromIndex('journal', 'sequence')) as JournalEntry[];
}

describe('database layout', () => {
  it('is named after the package identifier', () => {
    expect(databaseName()).toBe('orvane_com_orvane_sanctora');
    expect(databaseName('a.b-c')).toBe('orvane_a_b_c');
  });

  it('indexes each module table by the fixed keys then its first four columns', () => {
    expect(MODULE_STORES.map((s) => [s.name, s.indexes.slice(3)])).toEqual([
      ['fideles_eglise', ['code_fidele', 'nom_complet', 'departement', 'cellule_quartier']],
      ['cultes_evenements', ['code_culte', 'date_culte', 'type_culte', 'theme_predicateur']],
      ['dimes_offrandes', ['reference_recu', 'date_versement', 'code_fidele', 'nature_don']],
      ['materiel_eglise', ['reference_bien', 'date_achat', 'categorie_bien', 'designation_bien']],
      ['caisse_eglise', ['reference_mvt', 'date_mvt', 'type_mouvement', 'rubrique_caisse']],
    ]);
    expect(moduleIndexes({ colonnes: ['a', '', 'a', 'cree_le', 'b', 'c'] })).toEqual([
      'cree_le',
      'est_exemple',
      'est_formation',
      'a',
    ]);
  });
});

describe('saveRecord', () => {
  it('creates with version 1 and ignores a carried creation date or version', async () => {
    const { store } = await freshStore();
    const r = await store.saveRecord(
      T,
      {
        id: 'f1',
        nom_complet: 'A',
        cree_le: '1999-01-01T00:00:00.000Z',
        version_enregistrement: 9,
      },
      'pasteur',
    );
    expect(r.version_enregistrement).toBe(1);
    expect(r.cree_le).toBe(r.modifie_le);
    expect(r.cree_le).toMatch(/^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$/);
    expect(r.est_exemple).toBe(false);
    expect(r.est_formation).toBe(false);
    const [entry] = await journal(store);
    expect([entry.action, entry.cible, entry.details, entry.utilisateur]).toEqual([
      'CREATION',
      'fideles_eglise:f1',
      'version=1',
      'pasteur',
    ]);
  });

  it('gives a new record fresh ids when none are supplied', async () => {
    const { store } = await freshStore();
    const r = await store.saveRecord(T, { nom_complet: 'B' }, 'u');
    expect(r.id).toMatch(/^id-/);
    expect(r.op_uuid).toMatch(/^id-/);
    expect(r.op_uuid).not.toBe(r.id);
  });

  it('updates over the stored record, keeping its creation date and unmentioned fields', async () => {
    const { store } = await freshStore();
    const first = await store.saveRecord(T, { id: 'f1', nom_complet: 'A', extra: 'gardé' }, 'u');
    const second = await store.saveRecord(T, { id: 'f1', telephone: '+242 06 000 00 00' }, 'u');
    expect(second).toMatchObject({
      version_enregistrement: 2,
      cree_le: first.cree_le,
      nom_complet: 'A',
      extra: 'gardé',
      telephone: '+242 06 000 00 00',
    });
    expect(second.modifie_le > first.modifie_le).toBe(true);
    expect((await journal(store)).map((e) => `${e.action} ${e.details}`)).toEqual([
      'CREATION version=1',
      'MODIFICATION version=2',
    ]);
  });

  it('applies an operation once: a replay returns the stored record unchanged', async () => {
    const { store } = await freshStore();
    await store.saveRecord(T, { id: 'f1', op_uuid: 'op-1', nom_complet: 'A' }, 'u');
    const replay = await store.saveRecord(T, { id: 'f1', op_uuid: 'op-1', nom_complet: 'Z' }, 'u');
    expect(replay.version_enregistrement).toBe(1);
    expect(replay.nom_complet).toBe('A');
    expect(await journal(store)).toHaveLength(1);
  });

  it('brings a deleted record back and drops its tombstone, except in training mode', async () => {
    const { store } = await freshStore();
    await store.saveRecord(T, { id: 'a' }, 'u');
    await store.saveRecord(T, { id: 'b' }, 'u');
    await store.deleteRecords(T, ['a', 'b'], 'u');

    const training = await store.saveRecord(T, { id: 'a' }, 'u', true);
    expect(training.est_formation).toBe(true);
    expect((await store.readTombstones()).map((t) => t.id)).toEqual(['a', 'b']);
    expect(await journal(store)).toHaveLength(3);

    await store.saveRecord(T, { id: 'b' }, 'u');
    expect((await store.readTombstones()).map((t) => t.id)).toEqual(['a']);
  });

  it('leaves nothing behind when a step fails mid-transaction', async () => {
    // Every journal entry gets the same id, so every append after the first fails after
    // the record (or the tombstone list) was already written in the same transaction.
    const { store } = await freshStore({ newId: () => 'dup' });
    await store.saveRecord(T, { id: 'a', op_uuid: 'op-a', nom_complet: 'A' }, 'u');
    await store.deleteRecords(T, ['a'], 'u').catch(() => undefined);
    await expect(
      store.saveRecord(T, { id: 'b', op_uuid: 'op-b', nom_complet: 'B' }, 'u'),
    ).rejects.toThrow();
    expect(await store.db.get(T, 'b')).toBeUndefined();
    expect(await store.db.get(T, 'a')).toBeDefined();
    expect(await store.readTombstones()).toEqual([]);
    expect(await journal(store)).toHaveLength(1);
  });
});

describe('deleteRecords and tombstones', () => {
  it('deletes, leaves one tombstone per id and one journal entry', async () => {
    const { store } = await freshStore();
    await store.saveRecord(T, { id: 'a' }, 'u');
    await store.saveRecord(T, { id: 'b' }, 'u');
    expect(await store.deleteRecords(T, [], 'u')).toBe(0);
    expect(await store.deleteRecords(T, ['a', 'b', 'absent'], 'diacre')).toBe(3);
    expect(await store.db.count(T)).toBe(0);
    const tombs = await store.readTombstones();
    expect(tombs.map((t) => [t.table, t.id, t.deleted_by])).toEqual([
      [T, 'a', 'diacre'],
      [T, 'b', 'diacre'],
      [T, 'absent', 'diacre'],
    ]);
    const last = (await journal(store)).at(-1)!;
    expect([last.action, last.cible, last.details]).toEqual(['SUPPRESSION_GROUPEE', T, 'nb=3']);
  });

  it('keeps a repeated marker in its place with the new instant', async () => {
    const { store } = await freshStore();
    await store.deleteRecords(T, ['a'], 'u');
    await store.deleteRecords(T, ['b'], 'u');
    const before = await store.readTombstones();
    await store.deleteRecords(T, ['a'], 'v');
    const after = await store.readTombstones();
    expect(after.map((t) => t.id)).toEqual(['a', 'b']);
    expect(after[0].deleted_at > before[0].deleted_at).toBe(true);
    expect(after[0].deleted_by).toBe('v');
  });

  it('keeps the last 2000 markers', async () => {
    const { store } = await freshStore();
    const ids = Array.from({ length: 2001 }, (_, i) => `r${i}`);
    await store.deleteRecords(T, ids, 'u');
    const list = await store.readTombstones();
    expect(list).toHaveLength(2000);
    expect(list[0].id).toBe('r1');
    expect(list.at(-1)!.id).toBe('r2000');
  });

  it('reads a missing or malformed list as empty', async () => {
    const { store } = await freshStore();
    expect(await store.readTombstones()).toEqual([]);
    await store.db.put('meta', { cle: TOMBSTONE_KEY, valeur: 'cassé' });
    expect(await store.readTombstones()).toEqual([]);
  });

  it('applies incoming markers to the five tables, leaving out what is not a marker', async () => {
    const { store } = await freshStore();
    await store.saveRecord(T, { id: 'a' }, 'u');
    const at = '2026-12-01T00:00:00.000Z';
    const incoming = [
      { table: T, id: 'a', deleted_at: at, deleted_by: 'x', extra: 'laissé' },
      { table: T, id: 'inconnu', deleted_at: at },
      { table: 'comptes', id: 'a', deleted_at: at, deleted_by: 'x' },
      { table: T, id: '', deleted_at: at, deleted_by: 'x' },
    ];
    expect(await store.applyTombstones(incoming, 'sync')).toBe(1);
    expect(await store.db.get(T, 'a')).toBeUndefined();
    expect(await store.readTombstones()).toEqual([
      { table: T, id: 'a', deleted_at: at, deleted_by: 'x' },
      { table: T, id: 'inconnu', deleted_at: at, deleted_by: '' },
    ]);
    const last = (await journal(store)).at(-1)!;
    expect([last.action, last.cible, last.details]).toEqual([
      'SYNC_TOMBSTONES',
      'sync_locale',
      'nb=1;ignores=2',
    ]);

    const entries = (await journal(store)).length;
    expect(await store.applyTombstones(incoming.slice(0, 2), 'sync')).toBe(0);
    expect(await journal(store)).toHaveLength(entries);
  });
});

describe('journal chain', () => {
  it('verifies an empty journal and a chain of writes', async () => {
    const { store } = await freshStore();
    expect(await store.verifyJournal()).toEqual({ intact: true, total: 0 });
    await store.saveRecord(T, { id: 'a' }, 'u');
    await store.appendJournalEntry('pasteur', 'INITIALISATION', 'appareil_maitre', 'Église Béthel');
    const entries = await journal(store);
    expect(entries[0].hash_precedent).toBe('0'.repeat(64));
    expect(entries[1].hash_precedent).toBe(entries[0].hash_courant);
    expect(await store.verifyJournal()).toEqual({ intact: true, total: 2 });
  });

  it.each(['utilisateur', 'action', 'cible', 'details', 'hash_courant'] as const)(
    'reports the index of an entry whose %s was changed',
    async (key) => {
      const { store } = await freshStore();
      for (let i = 0; i < 4; i++) await store.appendJournalEntry('u', 'A', `c${i}`, 'd');
      const entries = await journal(store);
      const target = entries[2];
      await store.db.put('journal', { ...target, [key]: target[key] + 'x' });
      expect(await store.verifyJournal()).toEqual({ intact: false, total: 4, anomalieIndex: 2 });
    },
  );

  it('ignores the entry id and reports the follower of a deleted entry', async () => {
    const { store } = await freshStore();
    for (let i = 0; i < 4; i++) await store.appendJournalEntry('u', 'A', `c${i}`, 'd');
    const entries = await journal(store);
    await store.db.delete('journal', entries[1].id);
    expect(await store.verifyJournal()).toEqual({ intact: false, total: 3, anomalieIndex: 1 });
  });

  it('keeps entries of the same millisecond in the order they were appended', async () => {
    const instant = '2026-12-14T08:00:00.000Z';
    // Ids sort in the opposite order to the appends, so neither they nor the instant order them.
    const ids = ['z', 'm', 'a', 'q'];
    let n = 0;
    const frozen = await freshStore({ now: () => instant, newId: () => ids[n++ % ids.length] });
    for (const cible of ['un', 'deux', 'trois', 'quatre']) {
      await frozen.store.appendJournalEntry('u', 'A', cible, 'd');
    }
    const entries = await journal(frozen.store);
    expect(entries.map((e) => e.cible)).toEqual(['un', 'deux', 'trois', 'quatre']);
    expect(entries.map((e) => e.horodatage)).toEqual(Array(4).fill(instant));
    expect(await frozen.store.verifyJournal()).toEqual({ intact: true, total: 4 });
    const recent = await frozen.store.recentJournal(2);
    expect(recent.map((e) => e.cible)).toEqual(['quatre', 'trois']);
  });
});

describe('samples', () => {
  it('writes each sample once with computed fields and logs every call', async () => {
    const { store } = await freshStore();
    expect(await store.generateSamples('pasteur')).toBe(15);
    expect(await store.generateSamples('pasteur')).toBe(0);
    const m1 = await store.db.get('fideles_eglise', 'ex-module1-1');
    expect(m1).toMatchObject({
      code_fidele: 'FID-SNC-001',
      reste_a_payer: 30000,
      op_uuid: 'op-ex-module1-1',
      version_enregistrement: 1,
      est_exemple: true,
      est_formation: false,
    });
    expect((await store.db.get('materiel_eglise', 'ex-module4-2'))?.valeur_stock).toBe(990000);
    expect((await journal(store)).map((e) => `${e.action} ${e.cible} ${e.details}`)).toEqual([
      'GENERATION_EXEMPLES tous_modules nb=15',
      'GENERATION_EXEMPLES tous_modules nb=0',
    ]);
  });

  it('erases untouched samples only and leaves no tombstone', async () => {
    const { store } = await freshStore();
    await store.generateSamples('u');
    await store.saveRecord('caisse_eglise', { id: 'ex-module5-1', est_exemple: false }, 'u');
    await store.saveRecord('caisse_eglise', { id: 'mine' }, 'u');
    expect(await store.eraseSamples('u')).toBe(14);
    expect((await store.db.getAllKeys('caisse_eglise')).sort()).toEqual(['ex-module5-1', 'mine']);
    expect(await store.readTombstones()).toEqual([]);
    const last = (await journal(store)).at(-1)!;
    expect(`${last.action} ${last.details}`).toBe('EFFACEMENT_EXEMPLES nb=14');
  });
});

describe('reading and restoring', () => {
  it('reads one mode at a time, most recently changed first, and counts operational records', async () => {
    const { store } = await freshStore();
    // Written by an older version, before this store read the table.
    await store.db.put(T, { id: 'legacy', modifie_le: '2020-01-01T00:00:00.000Z' });
    await store.saveRecord(T, { id: 'old' }, 'u');
    await store.saveRecord(T, { id: 'train' }, 'u', true);
    await store.saveRecord(T, { id: 'new' }, 'u');
    expect((await store.readRecords(T)).map((r) => r.id)).toEqual(['new', 'old', 'legacy']);
    expect((await store.readRecords(T, true)).map((r) => r.id)).toEqual(['train']);
    expect(await store.countOperational(T)).toBe(3);
  });

  it('replaces the tables found in a backup and its settings, not the accounts', async () => {
    const { store } = await freshStore();
    await store.saveRecord(T, { id: 'gone' }, 'u');
    await store.db.put('comptes', { id: 'c1', identifiant: 'pasteur' });
    const result = await store.restoreTables(
      {
        fideles_eglise: [{ id: 'x', version_enregistrement: 7 }, { id: 'y' }],
        caisse_eglise: [],
        dimes_offrandes: 'pas une liste',
        structure: { nom: 'Église Béthel' },
      },
      'u',
    );
    expect(result).toEqual({
      tablesRestaurees: 2,
      lignesRestaurees: 2,
      structure: { nom: 'Église Béthel' },
    });
    expect((await store.db.getAllKeys(T)).sort()).toEqual(['x', 'y']);
    expect((await store.db.get(T, 'x'))?.version_enregistrement).toBe(7);
    expect(await store.readValue('parametres', 'structure')).toEqual({ nom: 'Église Béthel' });
    expect(await store.db.count('comptes')).toBe(1);
    const last = (await journal(store)).at(-1)!;
    expect(`${last.action} ${last.cible} ${last.details}`).toBe(
      'RESTAURATION_SAUVEGARDE base_locale tables=2;lignes=2',
    );
    const none = await store.restoreTables({}, 'u');
    expect(none).toEqual({ tablesRestaurees: 0, lignesRestaurees: 0, structure: undefined });
  });
});
