import type { RecordStore } from '../store/recordStore';
import type { ChurchSettings } from './churchSettings';

export const SETTINGS_SAVED = 'Identité et préférences documentaires enregistrées.';

/** Writes the church settings with their journal entry; failures come back as a French message. */
export async function saveChurchSettings(
  store: RecordStore,
  settings: ChurchSettings,
  utilisateur: string,
): Promise<{ ok: boolean; message: string }> {
  try {
    await store.putWithJournal(
      'parametres',
      { cle: 'structure', valeur: settings },
      { utilisateur, action: 'MAJ_PARAMETRES', cible: 'structure', details: settings.nomOrganisme },
    );
    return { ok: true, message: SETTINGS_SAVED };
  } catch (error) {
    return {
      ok: false,
      message: `Enregistrement des paramètres impossible : ${error instanceof Error ? error.message : String(error)}`,
    };
  }
}
