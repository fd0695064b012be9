import { describe, expect, it } from 'vitest';
import type { SaveAnswer } from '../documents/share';
import { moduleTables } from '../modules/catalogue';
import { bytesFromBase64 } from '../platform/base64';
import { readChurchSettings } from '../shell/churchSettings';
import type { RecordStore } from '../store/recordStore';
import { RESTORE_SAFETY_COPY_KEY } from '../store/safetyCopy';
import type { JournalEntry } from '../store/schema';
import { freshStore } from '../store/testing';
import {
  exportBackup,
  restoreBackup,
  undoLastRestore,
  type BackupDependencies,
} from './backupActions';
import { encryptBackup } from './backupCrypto';
import { readBackupText } from './backupFile';
import { LAST_BACKUP_KEY } from './lastBackup';

const T = 'fideles_eglise';
const PASS = 'louange2026';
const settings = { ...readChurchSettings(undefined), nomOrganisme: 'Église Béthel de Bacongo' };

/** A store with two members and one cash-box line, and a save that keeps the file's text. */
async function setUp() {
  const { store } = await freshStore();
  await store.saveRecord(T, { id: 'm1', nom_complet: 'Grâce Mabiala' }, 'pasteur');
  await store.saveRecord(T, { id: 'm2', nom_complet: 'Paul Nkounkou' }, 'pasteur');
  await store.saveRecord('caisse_eglise', { id: 'c1', montant: 5000 }, 'pasteur', true);
  const files: { name: string; text: string }[] = [];
  const save = async (name: string, _mime: string, base64: string): Promise<SaveAnswer> => {
    files.push({ name, text: new TextDecoder().decode(bytesFromBase64(base64)) });
    return {
      ok: true,
      chemin: `/home/p/Documents/ORVANE Sanctora/${name}`,
      message: `Fichier enregistré dans : /home/p/Documents/ORVANE Sanctora/${name}`,
    };
  };
  const deps: BackupDependencies = {
    store,
    settings,
    user: 'pasteur',
    save,
    now: () => new Date(Date.UTC(2026, 11, 14, 8, 0, 0, 0)),
    iterations: 1000,
  };
  return { store, deps, files };
}

/** Every module table, the settings and the journal: what a refused restore must not touch. */
async function everything(store: RecordStore) {
  const tables: Record<string, unknown> = {};
  for (const t of moduleTables) tables[t] = await store.db.getAll(t);
  return {
    tables,
    structure: await store.readValue('parametres', 'structure'),
    journal: ((await store.readAll<JournalEntry>('journal')) as JournalEntry[]).length,
    copy: await store.readValue('meta', RESTORE_SAFETY_COPY_KEY),
  };
}

describe('exportBackup and restoreBackup', () => {
  it('exports every table and the settings in use, then restores them', async () => {
    const { store, deps, files } = await setUp();
    const outcome = await exportBackup(deps, PASS);
    expect(outcome).toEqual({
      fermer: true,
      ok: true,
      message:
        'Sauvegarde chiffrée AES-256-GCM créée. Fichier enregistré dans : /home/p/Documents/ORVANE Sanctora/snc-sauvegarde-1797235200000.orvane.json',
    });
    expect(files.map((f) => f.name)).toEqual(['snc-sauvegarde-1797235200000.orvane.json']);
    expect(await store.readValue('meta', LAST_BACKUP_KEY)).toEqual({
      exporte_le: '2026-12-14T08:00:00.000Z',
      nom_fichier: 'snc-sauvegarde-1797235200000.orvane.json',
      dossier: '/home/p/Documents/ORVANE Sanctora',
    });
    const journal = await store.readAll<JournalEntry>('journal');
    expect(journal.map((e) => e.action)).toContain('EXPORT_SAUVEGARDE');

    const checked = readBackupText(files[0].text);
    expect(checked.ok).toBe(true);
    if (!checked.ok) return;
    const before = await everything(store);
    await store.saveRecord(T, { id: 'm1', nom_complet: 'Changé' }, 'pasteur');
    await store.deleteRecords(T, ['m2'], 'pasteur');
    await store.saveRecord(T, { id: 'm3' }, 'pasteur');

    const restored = await restoreBackup(deps, checked.enveloppe, PASS);
    expect(restored).toMatchObject({
      fermer: true,
      ok: true,
      resultat: { tablesRestaurees: 5, lignesRestaurees: 3, structure: settings },
    });
    const after = await everything(store);
    expect(after.tables).toEqual(before.tables);
    expect(after.structure).toEqual(settings);
    // The store's copy in memory follows the restore.
    expect((await store.readRecords(T)).map((r) => r.nom_complet).sort()).toEqual([
      'Grâce Mabiala',
      'Paul Nkounkou',
    ]);
  });

  it('changes nothing with a wrong passphrase, a changed byte or a short passphrase', async () => {
    const { store, deps, files } = await setUp();
    await exportBackup(deps, PASS);
    const envelope = JSON.parse(files[0].text) as { donnees: number[] };
    await store.saveRecord(T, { id: 'm9' }, 'pasteur');
    const before = await everything(store);
    const tampered = { ...envelope, donnees: [...envelope.donnees] };
    tampered.donnees[10] = (tampered.donnees[10] + 1) % 256;
    for (const [env, pass, message] of [
      [envelope, 'louange2025', 'Phrase secrète incorrecte ou fichier de sauvegarde invalide.'],
      [tampered, PASS, 'Phrase secrète incorrecte ou fichier de sauvegarde invalide.'],
      [envelope, 'court', 'La phrase secrète doit contenir au moins 6 caractères.'],
    ] as const) {
      expect(await restoreBackup(deps, env, pass)).toEqual({ fermer: false, erreur: message });
    }
    expect(await everything(store)).toEqual(before);
  });

  it('leaves a table the content lacks, and the settings when it has none', async () => {
    const { store, deps } = await setUp();
    await store.putWithJournal(
      'parametres',
      { cle: 'structure', valeur: settings },
      { utilisateur: 'pasteur', action: 'MAJ_PARAMETRES', cible: 'structure', details: 'x' },
    );
    const cash = await store.db.getAll('caisse_eglise');
    const envelope = await encryptBackup(
      {
        application: 'autre.installation',
        fideles_eglise: [{ id: 'z', version_enregistrement: 4 }],
      },
      PASS,
      1000,
    );
    const outcome = await restoreBackup(deps, envelope, PASS);
    expect(outcome).toMatchObject({ resultat: { tablesRestaurees: 1, lignesRestaurees: 1 } });
    expect(await store.db.getAll(T)).toEqual([{ id: 'z', version_enregistrement: 4 }]);
    expect(await store.db.getAll('caisse_eglise')).toEqual(cash);
    expect(await store.readValue('parametres', 'structure')).toEqual(settings);
  });

  it('refuses decrypted content whose tables hold something else than records', async () => {
    const { store, deps } = await setUp();
    const before = await everything(store);
    const envelope = await encryptBackup(
      { fideles_eglise: [{ id: 'ok' }, { nom: 'sans id' }] },
      PASS,
      1000,
    );
    const outcome = await restoreBackup(deps, envelope, PASS);
    expect(outcome.fermer).toBe(false);
    expect(await everything(store)).toEqual(before);
  });

  it('keeps the replaced registers and puts them back on undo, both journalled', async () => {
    const { store, deps } = await setUp();
    const envelope = await encryptBackup(
      { fideles_eglise: [{ id: 'z' }], structure: { nomOrganisme: 'Autre église' } },
      PASS,
      1000,
    );
    const before = await everything(store);
    await restoreBackup(deps, envelope, PASS);
    const copy = (await store.readValue('meta', RESTORE_SAFETY_COPY_KEY)) as Record<
      string,
      unknown
    >;
    expect(Object.keys(copy)).toEqual([
      'cree_le_utc',
      'version_avant_maj',
      'identifiant_paquet',
      'total_fiches',
      'structure',
      'comptes_nb',
      'tables',
    ]);
    expect(copy.total_fiches).toBe(3);
    expect(copy.structure).toBeNull();

    const undone = await undoLastRestore(deps);
    expect(undone).toMatchObject({ ok: true, structure: undefined });
    const after = await everything(store);
    expect(after.tables).toEqual(before.tables);
    expect(after.structure).toBeUndefined();
    expect(after.copy).toBeUndefined();
    expect((await store.readRecords(T)).map((r) => r.id).sort()).toEqual(['m1', 'm2']);
    const actions = (await store.db.getAllFromIndex('journal', 'sequence')).map(
      (e: JournalEntry) => e.action,
    );
    expect(actions.slice(-2)).toEqual(['RESTAURATION_SAUVEGARDE', 'ANNULATION_RESTAURATION']);
    expect(await undoLastRestore(deps)).toEqual({
      ok: false,
      message: 'Aucune restauration à annuler.',
    });
  });

  it('keeps the dialog open when encryption fails and closes with the failed save', async () => {
    const { deps } = await setUp();
    const failing = { ...deps, iterations: -5 };
    const failed = await exportBackup(failing, PASS);
    expect(failed.fermer).toBe(false);
    const refused = await exportBackup(
      {
        ...deps,
        save: async () => ({ ok: false, message: "Échec d'enregistrement Windows : disque plein" }),
      },
      PASS,
    );
    expect(refused).toEqual({
      fermer: true,
      ok: false,
      message: "Échec d'enregistrement Windows : disque plein",
    });
    expect(await exportBackup(deps, 'abcde')).toEqual({
      fermer: false,
      erreur: 'La phrase secrète doit contenir au moins 6 caractères.',
    });
  });
});
