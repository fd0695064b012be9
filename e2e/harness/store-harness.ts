// Test harness: exposes the record store to browser tests on the page's own origin.
import { createOwnerAccount } from '../../ui/src/access/ownerAccount';
import { readChurchSettings } from '../../ui/src/shell/churchSettings';
import { openDatabase } from '../../ui/src/store/database';
import { chainInput, entryHashHolds, GENESIS_HASH } from '../../ui/src/store/journal';
import { RecordStore, type StoreOptions } from '../../ui/src/store/recordStore';
import type { JournalEntry } from '../../ui/src/store/schema';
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
    void tx.store.put({ ...base, hash_courant: previous, sequence: i + 1 });
  }
  await tx.done;
}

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

const median = (xs: number[]) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

/**
 * Watches the page's tasks while `work` runs: the longest time between two consecutive timer
 * callbacks, that is the longest stretch in which the page could neither paint nor answer.
 */
async function timed<T>(
  work: () => Promise<T>,
): Promise<{ ms: number; longestTask: number; value: T }> {
  let last = performance.now();
  let longestTask = 0;
  let watching = true;
  const tick = () => {
    const now = performance.now();
    longestTask = Math.max(longestTask, now - last);
    last = now;
    if (watching) setTimeout(tick, 0);
  };
  setTimeout(tick, 0);
  const t0 = performance.now();
  const value = await work();
  const ms = performance.now() - t0;
  watching = false;
  longestTask = Math.max(longestTask, performance.now() - last);
  return { ms, longestTask, value };
}

/**
 * The record store's figures beside the bare reads of the same tables, in the same page:
 * 10 000 journal entries (bare read, verification) and 5 000 records (bare read, first and
 * later readings of the register), and single saves. Medians of `runs`.
 */
async function measureStore(prefix: string, runs = 15) {
  const journalStore = await open(`${prefix}-journal`);
  await fillJournal(journalStore, 10000);
  const bareJournal: number[] = [];
  const verify: number[] = [];
  const bareJournalTask: number[] = [];
  const verifyTask: number[] = [];
  const hashing: number[] = [];
  const entries = (await journalStore.db.getAll('journal')) as JournalEntry[];
  for (let i = 0; i < runs; i++) {
    const bare = await timed(() => journalStore.db.getAll('journal'));
    bareJournal.push(bare.ms);
    bareJournalTask.push(bare.longestTask);
    const check = await timed(() => journalStore.verifyJournal());
    if (!check.value.intact || check.value.total !== 10000) throw new Error('chaîne non intacte');
    verify.push(check.ms);
    verifyTask.push(check.longestTask);
    const t0 = performance.now();
    if (!entries.every(entryHashHolds)) throw new Error('empreinte fausse');
    hashing.push(performance.now() - t0);
  }

  const records = await open(`${prefix}-registre`);
  await fillRecords(records, 'fideles_eglise', 5000);
  const bareRecords: number[] = [];
  const firstReading: number[] = [];
  const laterReading: number[] = [];
  for (let i = 0; i < runs; i++) {
    bareRecords.push((await timed(() => records.db.getAll('fideles_eglise'))).ms);
    const fresh = new RecordStore(records.db);
    const first = await timed(() => fresh.readRecords('fideles_eglise'));
    if (first.value.length !== 5000) throw new Error('registre incomplet');
    firstReading.push(first.ms);
    laterReading.push((await timed(() => fresh.readRecords('fideles_eglise'))).ms);
  }

  const saves: number[] = [];
  for (let i = 0; i < 300; i++) {
    const row = { designation: `Opération ${i}`, montant_mvt: i * 100, type_mouvement: 'Entrée' };
    saves.push((await timed(() => records.saveRecord('caisse_eglise', row, 'pasteur'))).ms);
  }
  return {
    bareJournal: median(bareJournal),
    verify: median(verify),
    bareJournalTask: median(bareJournalTask),
    verifyTask: median(verifyTask),
    hashing: median(hashing),
    bareRecords: median(bareRecords),
    firstReading: median(firstReading),
    laterReading: median(laterReading),
    save: median(saves),
  };
}

/** Creates the owner of the application's own database, as the set-up screen does. */
async function createOwner(identifiant: string, pin: string) {
  const store = await open('orvane_com_orvane_sanctora');
  const settings = { ...readChurchSettings(undefined), nomOrganisme: 'Église Béthel' };
  await createOwnerAccount(store, identifiant, pin, { ...settings, signataireNom: 'Jean Mabiala' });
  return store;
}

Object.assign(window, { orvaneBench: { fillJournal, fillRecords, measureStore, createOwner } });
