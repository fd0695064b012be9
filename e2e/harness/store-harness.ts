// Test harness: exposes the record store to browser tests on the page's own origin.
import { openDatabase } from '../../ui/src/store/database';
import { chainInput, GENESIS_HASH } from '../../ui/src/store/journal';
import { RecordStore, type StoreOptions } from '../../ui/src/store/recordStore';
import { sha256Hex } from '../../ui/src/store/sha256';

async function open(name: string, options: StoreOptions = {}) {
  return new RecordStore(await openDatabase(name), options);
}

/** A store whose journal ids repeat, so that every journal append after the first fails. */
async function openFailing(name: string) {
  return open(name, { newId: () => 'meme-id' });
}

Object.assign(window, { orvaneHarness: { open, openFailing } });

/** Writes a valid chain of `count` journal entries in one transaction (for benchmarks). */
async function fillJournal(store: RecordStore, count: number) {
  const tx = store.db.transaction('journal', 'readwrite');
  let previous = GENESIS_HASH;
  const start = Date.UTC(2026, 0, 1);
  for (let i = 0; i < count; i++) {
    const base = {
      id: `bench-${i}`,
      horodatage: new Date(start + i).toISOString(),
      utilisateur: 'pasteur',
      action: 'MODIFICATION',
      cible: `caisse_eglise:${i}`,
      details: 'version=1',
      hash_precedent: previous,
    };
    previous = sha256Hex(chainInput(base));
    void tx.store.put({ ...base, hash_courant: previous });
  }
  await tx.done;
}

Object.assign(window, { orvaneBench: { fillJournal, fillRecords } });

/** Writes `count` records into one module table in one transaction (for benchmarks). */
async function fillRecords(store: RecordStore, table: string, count: number) {
  const tx = store.db.transaction(table, 'readwrite');
  const now = Date.UTC(2026, 0, 1);
  for (let i = 0; i < count; i++) {
    const day = String((i % 28) + 1).padStart(2, '0');
    const month = String((i % 12) + 1).padStart(2, '0');
    void tx.store.put({
      id: `bench-${i}`,
      op_uuid: `op-${i}`,
      version_enregistrement: 1,
      cree_le: new Date(now + i).toISOString(),
      modifie_le: new Date(now + i).toISOString(),
      est_exemple: false,
      est_formation: false,
      code_fidele: `FID-2026-${String(i).padStart(4, '0')}`,
      nom_complet: `Fidèle numéro ${i} de l'Église`,
      telephone: '+242 06 000 00 00',
      cellule_quartier: `Cellule ${i % 40}`,
      departement: 'Jeunesse',
      date_adhesion: `${day}/${month}/20${10 + (i % 16)}`,
      taille_foyer: i % 7,
      montant_attendu: (i % 50) * 1000,
      montant_verse: (i % 30) * 1000,
      reste_a_payer: 0,
      statut: i % 3 === 0 ? 'Membre baptisé' : 'Nouveau venu',
      observations: 'Suivi pastoral régulier.',
    });
  }
  await tx.done;
}
