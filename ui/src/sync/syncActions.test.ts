import { describe, expect, it } from 'vitest';
import type { SaveAnswer } from '../documents/share';
import { moduleTables } from '../modules/catalogue';
import type { StoredRecord } from '../modules/types';
import { bytesFromBase64 } from '../platform/base64';
import type { RecordStore } from '../store/recordStore';
import type { JournalEntry } from '../store/schema';
import { freshStore } from '../store/testing';
import { exportSyncPackage, importSyncPackage, type SyncDependencies } from './syncActions';

const T = 'fideles_eglise';
const NBSP = '\u00a0';

async function device(appareil: string) {
  const { store } = await freshStore();
  const files: string[] = [];
  const save = async (name: string, _mime: string, base64: string): Promise<SaveAnswer> => {
    files.push(new TextDecoder().decode(bytesFromBase64(base64)));
    return { ok: true, chemin: name, message: `Fichier enregistré dans : ${name}` };
  };
  const deps: SyncDependencies = {
    store,
    user: 'pasteur',
    appareil,
    save,
    now: () => new Date(Date.UTC(2026, 11, 14, 8, 0, 0, 0)),
  };
  return { store, deps, files };
}

const fileOf = (value: unknown) =>
  new Blob([typeof value === 'string' ? value : JSON.stringify(value)]);

async function state(store: RecordStore) {
  const tables: Record<string, unknown> = {};
  for (const t of moduleTables) tables[t] = await store.db.getAll(t);
  return {
    tables,
    markers: await store.readTombstones(),
    journal: (await store.readAll<JournalEntry>('journal')).length,
  };
}

describe('sync packages', () => {
  it('exports operational records and markers, in the file layout', async () => {
    const a = await device('SNC-0A1B2C3D');
    await a.store.saveRecord(T, { id: 'r1', nom_complet: 'Grâce' }, 'pasteur');
    await a.store.saveRecord(T, { id: 'train' }, 'pasteur', true);
    await a.store.generateSamples('pasteur');
    await a.store.deleteRecords(T, ['ex-module1-1'], 'pasteur');
    const outcome = await exportSyncPackage(a.deps);
    expect(outcome).toEqual({
      ok: true,
      message:
        'Paquet de synchronisation exporté (incluant 1\u00a0suppression). Fichier enregistré dans : sync-snc-1797235200000.json',
    });
    const text = a.files[0];
    const pkg = JSON.parse(text) as Record<string, unknown> & {
      tables: Record<string, StoredRecord[]>;
    };
    expect(text).toBe(JSON.stringify(pkg, null, 2));
    expect(Object.keys(pkg)).toEqual([
      'version_format',
      'appareil_emetteur',
      'genere_le',
      'tables',
      'tombstones',
    ]);
    expect(pkg.appareil_emetteur).toBe('SNC-0A1B2C3D');
    expect(pkg.genere_le).toBe('2026-12-14T08:00:00.000Z');
    expect(Object.keys(pkg.tables)).toEqual(moduleTables);
    const ids = pkg.tables[T].map((r) => r.id);
    expect(ids).toContain('r1');
    expect(ids).toContain('ex-module1-2');
    expect(ids).not.toContain('train');
    expect(pkg.tombstones).toEqual(await a.store.readTombstones());
  });

  it('imported into the device that made it, changes nothing', async () => {
    const a = await device('SNC-0A1B2C3D');
    await a.store.generateSamples('pasteur');
    await exportSyncPackage(a.deps);
    const before = await state(a.store);
    const outcome = await importSyncPackage(a.deps, fileOf(a.files[0]));
    expect(outcome.message).toBe(
      `Synchronisation${NBSP}: 0${NBSP}ajouté, 0${NBSP}mis à jour, 0${NBSP}supprimé, 0${NBSP}conflit à arbitrer.`,
    );
    expect(outcome.conflits).toEqual([]);
    expect(await state(a.store)).toEqual(before);
  });

  it('adds, replaces, deletes and queues conflicts, records written as they came', async () => {
    const a = await device('SNC-0A1B2C3D');
    const b = await device('SNC-99999999');
    for (const id of ['same', 'higher', 'lower', 'both', 'gone'])
      await a.store.saveRecord(T, { id, nom_complet: id }, 'pasteur');
    await exportSyncPackage(a.deps);
    await importSyncPackage(b.deps, fileOf(a.files[0]));
    // A moves on: "higher" to version 2, "both" to version 2, "gone" deleted.
    await a.store.saveRecord(T, { id: 'higher', nom_complet: 'plus haut' }, 'pasteur');
    await a.store.saveRecord(T, { id: 'both', nom_complet: 'chez A' }, 'pasteur');
    await a.store.deleteRecords(T, ['gone'], 'pasteur');
    await a.store.saveRecord(T, { id: 'new', nom_complet: 'nouveau' }, 'pasteur');
    // B edits "both" and "lower" twice.
    await b.store.saveRecord(T, { id: 'both', nom_complet: 'chez B' }, 'pasteur');
    await b.store.saveRecord(T, { id: 'lower', nom_complet: 'B1' }, 'pasteur');
    await b.store.saveRecord(T, { id: 'lower', nom_complet: 'B2' }, 'pasteur');
    await exportSyncPackage(a.deps);
    const pkg = JSON.parse(a.files[1]) as { tables: Record<string, StoredRecord[]> };

    const journalBefore = (await b.store.readAll<JournalEntry>('journal')).length;
    const outcome = await importSyncPackage(b.deps, fileOf(a.files[1]));
    expect(outcome.message).toBe(
      `Synchronisation${NBSP}: 1${NBSP}ajouté, 1${NBSP}mis à jour, 1${NBSP}supprimé, 1${NBSP}conflit à arbitrer.`,
    );
    const incoming = (id: string) => pkg.tables[T].find((r) => r.id === id);
    expect(await b.store.db.get(T, 'new')).toEqual(incoming('new'));
    expect(await b.store.db.get(T, 'higher')).toEqual(incoming('higher'));
    expect(await b.store.db.get(T, 'gone')).toBeUndefined();
    expect((await b.store.db.get(T, 'lower'))?.nom_complet).toBe('B2');
    expect((await b.store.db.get(T, 'both'))?.nom_complet).toBe('chez B');
    expect(outcome.conflits).toEqual([
      {
        table: T,
        id: 'both',
        local: await b.store.db.get(T, 'both'),
        distant: incoming('both'),
        source: 'paquet',
      },
    ]);
    // The store's copy in memory sees what was written.
    expect((await b.store.readRecords(T)).find((r) => r.id === 'new')).toEqual(incoming('new'));
    const added = (await b.store.db.getAllFromIndex('journal', 'sequence')) as JournalEntry[];
    expect(added.slice(journalBefore).map((e) => `${e.action} ${e.cible} ${e.details}`)).toEqual([
      'SYNC_TOMBSTONES sync_locale nb=1',
      'IMPORT_PAQUET_SYNC fideles_eglise ajoutes=1;remplaces=1',
    ]);
    expect((await b.store.readTombstones()).map((m) => m.id)).toEqual(['gone']);

    // The operations the package carried count as applied: replaying one later (a phone's
    // queued change, say) writes nothing over what has been saved since.
    await b.store.saveRecord(T, { id: 'higher', nom_complet: 'plus tard' }, 'pasteur');
    await b.store.saveRecord(T, { ...incoming('higher'), nom_complet: 'rejoué' }, 'collab_wifi');
    expect((await b.store.db.get(T, 'higher'))?.nom_complet).toBe('plus tard');
  });

  it('renumbers an incoming automatic code already held here or twice in the package, journalled', async () => {
    const a = await device('SNC-0A1B2C3D');
    const b = await device('SNC-99999999');
    // Both devices numbered their first member FID-2026-0001 on their own.
    await a.store.saveRecord(T, { id: 'chez-a', nom_complet: 'Awa' }, 'pasteur');
    await b.store.saveRecord(T, { id: 'chez-b', nom_complet: 'Béni' }, 'pasteur');
    expect((await b.store.db.get(T, 'chez-b'))?.code_fidele).toBe('FID-2026-0001');
    await exportSyncPackage(a.deps);
    const pkg = JSON.parse(a.files[0]) as { tables: Record<string, StoredRecord[]> };
    // A hand-edited package also carries a second record with the same code.
    const twin = { ...pkg.tables[T][0], id: 'jumeau', op_uuid: 'op-jumeau' };
    pkg.tables[T].push(twin);

    await importSyncPackage(b.deps, fileOf(pkg));
    const codes = (await b.store.readRecords(T)).map((r) => `${r.id}=${String(r.code_fidele)}`);
    expect(codes.sort()).toEqual([
      'chez-a=FID-2026-0002',
      'chez-b=FID-2026-0001',
      'jumeau=FID-2026-0003',
    ]);
    expect((await b.store.db.get(T, 'chez-a'))?.code_fidele).toBe('FID-2026-0002');
    const added = (await b.store.db.getAllFromIndex('journal', 'sequence')) as JournalEntry[];
    expect(added.filter((e) => e.action === 'RENUMEROTATION_CODE').map((e) => e.details)).toEqual([
      'ancien=FID-2026-0001;nouveau=FID-2026-0002',
      'ancien=FID-2026-0001;nouveau=FID-2026-0003',
    ]);
    expect(await b.store.verifyJournal()).toMatchObject({ intact: true });
  });

  it('applies markers before records: a record carried with its marker is the package copy', async () => {
    const b = await device('SNC-99999999');
    await b.store.saveRecord(T, { id: 'x', nom_complet: 'local' }, 'pasteur');
    const carried = { ...(await b.store.db.get(T, 'x')), nom_complet: 'paquet' };
    const outcome = await importSyncPackage(
      b.deps,
      fileOf({
        tables: { [T]: [carried] },
        tombstones: [
          { table: T, id: 'x', deleted_at: '2026-12-13T08:00:00.000Z', deleted_by: 'autre' },
          { table: 'comptes', id: 'y', deleted_at: '2026-12-13T08:00:00.000Z', deleted_by: 'a' },
        ],
      }),
    );
    expect(outcome.message).toContain(`1${NBSP}ajouté, 0${NBSP}mis à jour, 1${NBSP}supprimé, 0`);
    expect(await b.store.db.get(T, 'x')).toEqual(carried);
  });

  it.each<[string, Blob, string]>([
    ['not JSON', fileOf('{"tables": {'), 'JSON valide'],
    ['a JSON list', fileOf([1, 2]), "n'est pas un paquet"],
    ['another format version', fileOf({ version_format: 2, tables: {} }), 'Format 2'],
    [
      'a record without id',
      fileOf({
        tombstones: [{ table: T, id: 'keep', deleted_at: '2026-12-13T08:00:00.000Z' }],
        tables: { [T]: [{ nom: 'x' }] },
      }),
      'sans identifiant',
    ],
    ['a backup file', fileOf({ version: 1, sel: [], iv: [], donnees: [] }), 'sauvegarde chiffrée'],
    ['a file over 50 MB', { size: 50 * 1024 * 1024 + 1 } as Blob, '50'],
  ])('refuses %s and changes nothing', async (_name, file, words) => {
    const b = await device('SNC-99999999');
    await b.store.saveRecord(T, { id: 'keep' }, 'pasteur');
    const before = await state(b.store);
    const outcome = await importSyncPackage(b.deps, file);
    expect(outcome.ok).toBe(false);
    expect(outcome.message).toContain(words);
    expect(await state(b.store)).toEqual(before);
  });

  it('merges nothing from missing or malformed parts and reports zeros', async () => {
    const b = await device('SNC-99999999');
    await b.store.saveRecord(T, { id: 'keep' }, 'pasteur');
    const before = await state(b.store);
    for (const pkg of [{}, { tables: { [T]: 'non' }, tombstones: [] }, { tables: [] }]) {
      const outcome = await importSyncPackage(b.deps, fileOf(pkg));
      expect(outcome.message).toBe(
        `Synchronisation${NBSP}: 0${NBSP}ajouté, 0${NBSP}mis à jour, 0${NBSP}supprimé, 0${NBSP}conflit à arbitrer.`,
      );
    }
    expect(await state(b.store)).toEqual(before);
  });
});
