import { countText } from '../engine/plural';
import { moduleTables } from '../modules/catalogue';
import { nowIso } from '../platform/clock';
import { identity } from '../platform/identity';
import type { StoredRecord } from '../modules/types';
import type { RecordStore } from '../store/recordStore';
import { safetyCopyValue } from '../store/safetyCopy';

/** The `meta` entry that holds the copy taken before each installation. */
export const PREVENTIVE_COPY_KEY = 'sauvegarde_preventive_avant_maj';

export interface PreventiveCopy {
  ok: true;
  totalFiches: number;
  horodatageIso: string;
}

/**
 * Copies every module table whole, the church settings and the number of accounts into one
 * `meta` entry (the same shape as the copy kept before a restore), replacing the previous copy, with the journal entry that records it. The
 * tables are read in one transaction so that the copy is consistent.
 */
export async function takePreventiveCopy(
  store: RecordStore,
  user: string,
  version: string = identity.version,
): Promise<PreventiveCopy> {
  const tx = store.db.transaction([...moduleTables, 'parametres', 'comptes'], 'readonly');
  const tables: Record<string, StoredRecord[]> = {};
  for (const table of moduleTables)
    tables[table] = (await tx.objectStore(table).getAll()) as StoredRecord[];
  const settings = (await tx.objectStore('parametres').get('structure')) as
    { valeur?: unknown } | undefined;
  const comptesNb = await tx.objectStore('comptes').count();
  await tx.done;

  const horodatageIso = nowIso();
  const valeur = safetyCopyValue({
    now: horodatageIso,
    tables,
    structure: settings?.valeur,
    comptesNb,
    version,
  });
  const totalFiches = valeur.total_fiches;
  await store.putWithJournal(
    'meta',
    { cle: PREVENTIVE_COPY_KEY, valeur },
    {
      utilisateur: user,
      action: 'SAUVEGARDE_PREVENTIVE_MAJ',
      cible: version,
      details: `${countText(totalFiches, 'fiche protégée', 'fiches protégées')}`,
    },
  );
  return { ok: true, totalFiches, horodatageIso };
}
