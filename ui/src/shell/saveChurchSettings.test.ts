import { describe, expect, it } from 'vitest';
import { openDatabase } from '../store/database';
import { RecordStore } from '../store/recordStore';
import type { JournalEntry } from '../store/schema';
import { readChurchSettings } from './churchSettings';
import { saveChurchSettings, SETTINGS_SAVED } from './saveChurchSettings';
import { readSettings } from './startup';

describe('saveChurchSettings', () => {
  it('stores the settings, journals the change, and reads back over the defaults', async () => {
    const store = new RecordStore(await openDatabase('test-save-settings'));
    const settings = {
      ...readChurchSettings(undefined),
      nomOrganisme: 'Église Béthel',
      signataireNom: 'Jean',
    };
    expect(await saveChurchSettings(store, settings, 'pasteur')).toEqual({
      ok: true,
      message: SETTINGS_SAVED,
    });
    expect(await readSettings(store)).toEqual(settings);
    const journal = await store.readAll<JournalEntry>('journal');
    expect(journal).toHaveLength(1);
    expect(journal[0]).toMatchObject({
      utilisateur: 'pasteur',
      action: 'MAJ_PARAMETRES',
      cible: 'structure',
      details: 'Église Béthel',
    });
  });

  it('answers a French message when the database refuses the write', async () => {
    const store = new RecordStore(await openDatabase('test-save-settings-closed'));
    store.db.close();
    const result = await saveChurchSettings(store, readChurchSettings(undefined), 'pasteur');
    expect(result.ok).toBe(false);
    expect(result.message).toMatch(/^Enregistrement des paramètres impossible : /);
  });
});
