import { catalogue, moduleTables } from '../modules/catalogue';
import { withComputedFields } from '../modules/defaults';
import type { RecordData, StoredRecord } from '../modules/types';
import { nowIso } from '../platform/clock';
import { uuidV4 } from '../platform/uuid';
import { inTransaction, openDatabase, type Database, type Tx } from './database';
import { appendInTransaction, verifyEntries, type JournalCheck, type NewEntry } from './journal';
import type { JournalEntry, KeyValue, Tombstone } from './schema';
import { mergeMarkers, TOMBSTONE_KEY, tombstoneList, withoutMarker } from './tombstones';

export interface RestoreResult {
  tablesRestaurees: number;
  lignesRestaurees: number;
  structure?: Record<string, unknown>;
}

export interface StoreOptions {
  /** Source of new identifiers (records, operations, journal entries). */
  newId?: () => string;
  /** Source of the current ISO instant. */
  now?: () => string;
}

/**
 * The interface's single local database: the five module tables, accounts, settings,
 * the chained audit journal, internal entries and training results.
 */
export class RecordStore {
  private readonly newId: () => string;
  private readonly now: () => string;

  constructor(
    readonly db: Database,
    options: StoreOptions = {},
  ) {
    this.newId = options.newId ?? uuidV4;
    this.now = options.now ?? nowIso;
  }

  /** Creates or updates one record; replaying an applied `op_uuid` changes nothing. */
  async saveRecord(
    table: string,
    data: RecordData,
    user: string,
    training = false,
  ): Promise<StoredRecord> {
    const now = this.now();
    const id = data.id != null ? String(data.id) : this.newId();
    const op = data.op_uuid != null ? String(data.op_uuid) : this.newId();
    return inTransaction(this.db, [table, 'journal', 'meta'], async (tx) => {
      const records = tx.objectStore(table);
      const stored = (await records.get(id)) as StoredRecord | undefined;
      if (stored && stored.op_uuid === op) return stored;

      const record: StoredRecord = {
        ...stored,
        ...data,
        id,
        op_uuid: op,
        version_enregistrement: (stored?.version_enregistrement ?? 0) + 1,
        cree_le: stored?.cree_le ?? now,
        modifie_le: now,
        est_exemple: data.est_exemple ?? stored?.est_exemple ?? false,
        est_formation: training,
      };
      await records.put(record);

      if (!training) {
        await this.dropTombstone(tx, table, id);
        await this.journal(tx, now, {
          utilisateur: user,
          action: stored ? 'MODIFICATION' : 'CREATION',
          cible: `${table}:${id}`,
          details: `version=${record.version_enregistrement}`,
        });
      }
      return record;
    });
  }

  /** Deletes records of one table, leaving a tombstone for each; returns the number of ids. */
  async deleteRecords(table: string, ids: readonly string[], user: string): Promise<number> {
    if (ids.length === 0) return 0;
    const now = this.now();
    return inTransaction(this.db, [table, 'journal', 'meta'], async (tx) => {
      const records = tx.objectStore(table);
      for (const id of ids) await records.delete(id);
      const stored = tombstoneList((await tx.objectStore('meta').get(TOMBSTONE_KEY))?.valeur);
      const markers = ids.map((id) => ({ table, id, deleted_at: now, deleted_by: user }));
      await tx
        .objectStore('meta')
        .put({ cle: TOMBSTONE_KEY, valeur: mergeMarkers(stored, markers) });
      await this.journal(tx, now, {
        utilisateur: user,
        action: 'SUPPRESSION_GROUPEE',
        cible: table,
        details: `nb=${ids.length}`,
      });
      return ids.length;
    });
  }

  async readTombstones(): Promise<Tombstone[]> {
    const entry = (await this.db.get('meta', TOMBSTONE_KEY)) as KeyValue | undefined;
    return tombstoneList(entry?.valeur);
  }

  async mergeTombstones(list: readonly Tombstone[]): Promise<Tombstone[]> {
    return inTransaction(this.db, ['meta'], async (tx) => {
      const meta = tx.objectStore('meta');
      const merged = mergeMarkers(tombstoneList((await meta.get(TOMBSTONE_KEY))?.valeur), list);
      await meta.put({ cle: TOMBSTONE_KEY, valeur: merged });
      return merged;
    });
  }

  /** Deletes the local records named by incoming markers; returns how many were deleted. */
  async applyTombstones(list: readonly Tombstone[], user: string): Promise<number> {
    if (list.length === 0) return 0;
    let deleted = 0;
    await inTransaction(this.db, [...moduleTables], async (tx) => {
      for (const marker of list) {
        if (!marker || !moduleTables.includes(marker.table) || !marker.id) continue;
        const records = tx.objectStore(marker.table);
        if ((await records.count(marker.id)) > 0) {
          await records.delete(marker.id);
          deleted++;
        }
      }
    });
    await this.mergeTombstones(list);
    if (deleted > 0) {
      await this.appendJournalEntry(user, 'SYNC_TOMBSTONES', 'sync_locale', `nb=${deleted}`);
    }
    return deleted;
  }

  async appendJournalEntry(
    user: string,
    action: string,
    cible: string,
    details: string,
  ): Promise<JournalEntry> {
    const now = this.now();
    return inTransaction(this.db, ['journal'], (tx) =>
      this.journal(tx, now, { utilisateur: user, action, cible, details }),
    );
  }

  /** Writes one value into `comptes`, `parametres`, `meta` or `formation` with its journal entry. */
  async putWithJournal(
    storeName: 'comptes' | 'parametres' | 'meta' | 'formation',
    value: Record<string, unknown>,
    entry: NewEntry,
  ): Promise<JournalEntry> {
    const now = this.now();
    return inTransaction(this.db, [storeName, 'journal'], async (tx) => {
      await tx.objectStore(storeName).put(value);
      return this.journal(tx, now, entry);
    });
  }

  async verifyJournal(): Promise<JournalCheck> {
    const entries = (await this.db.getAllFromIndex('journal', 'horodatage')) as JournalEntry[];
    return verifyEntries(entries);
  }

  /** The most recent journal entries, newest first. */
  async recentJournal(limit: number): Promise<JournalEntry[]> {
    const result: JournalEntry[] = [];
    let cursor = await this.db
      .transaction('journal')
      .store.index('horodatage')
      .openCursor(null, 'prev');
    while (cursor && result.length < limit) {
      result.push(cursor.value as JournalEntry);
      cursor = await cursor.continue();
    }
    return result;
  }

  /** Writes every sample record that is not there yet; returns how many were written. */
  async generateSamples(user: string): Promise<number> {
    const now = this.now();
    return inTransaction(this.db, [...moduleTables, 'journal'], async (tx) => {
      let written = 0;
      for (const module of catalogue) {
        const records = tx.objectStore(module.table);
        for (const [index, sample] of module.exemples.entries()) {
          const id = `ex-${module.id}-${index + 1}`;
          if ((await records.count(id)) > 0) continue;
          await records.put({
            ...withComputedFields(module, { ...sample }),
            id,
            op_uuid: `op-${id}`,
            version_enregistrement: 1,
            cree_le: now,
            modifie_le: now,
            est_exemple: true,
            est_formation: false,
          });
          written++;
        }
      }
      await this.journal(tx, now, {
        utilisateur: user,
        action: 'GENERATION_EXEMPLES',
        cible: 'tous_modules',
        details: `nb=${written}`,
      });
      return written;
    });
  }

  /** Deletes untouched sample records, without tombstones; returns how many were deleted. */
  async eraseSamples(user: string): Promise<number> {
    const now = this.now();
    return inTransaction(this.db, [...moduleTables, 'journal'], async (tx) => {
      let deleted = 0;
      for (const table of moduleTables) {
        const records = tx.objectStore(table);
        for (const r of (await records.getAll()) as StoredRecord[]) {
          if (r.est_exemple !== true) continue;
          await records.delete(r.id);
          deleted++;
        }
      }
      await this.journal(tx, now, {
        utilisateur: user,
        action: 'EFFACEMENT_EXEMPLES',
        cible: 'tous_modules',
        details: `nb=${deleted}`,
      });
      return deleted;
    });
  }

  /** Replaces the module tables (and the settings) found in a decrypted backup. */
  async restoreTables(content: Record<string, unknown>, user: string): Promise<RestoreResult> {
    const now = this.now();
    const raw = content.structure;
    const structure =
      raw && typeof raw === 'object' && !Array.isArray(raw)
        ? (raw as Record<string, unknown>)
        : undefined;
    return inTransaction(this.db, [...moduleTables, 'parametres', 'journal'], async (tx) => {
      let tables = 0;
      let lines = 0;
      for (const table of moduleTables) {
        const list = content[table];
        if (!Array.isArray(list)) continue;
        const records = tx.objectStore(table);
        await records.clear();
        for (const r of list) await records.put(r);
        tables++;
        lines += list.length;
      }
      if (structure)
        await tx.objectStore('parametres').put({ cle: 'structure', valeur: structure });
      await this.journal(tx, now, {
        utilisateur: user,
        action: 'RESTAURATION_SAUVEGARDE',
        cible: 'base_locale',
        details: `tables=${tables};lignes=${lines}`,
      });
      return { tablesRestaurees: tables, lignesRestaurees: lines, structure };
    });
  }

  /** The records of one mode (training or operational), most recently changed first. */
  async readRecords(table: string, training = false): Promise<StoredRecord[]> {
    const all = (await this.db.getAll(table)) as StoredRecord[];
    return all
      .filter((r) => (r.est_formation === true) === training)
      .sort((a, b) => (a.modifie_le < b.modifie_le ? 1 : a.modifie_le > b.modifie_le ? -1 : 0));
  }

  /** The dashboard count: records that are not training records. */
  async countOperational(table: string): Promise<number> {
    const all = (await this.db.getAll(table)) as StoredRecord[];
    return all.filter((r) => r.est_formation !== true).length;
  }

  async readAll<T = Record<string, unknown>>(
    storeName: 'comptes' | 'formation' | 'journal',
  ): Promise<T[]> {
    return (await this.db.getAll(storeName)) as T[];
  }

  async readValue(storeName: 'parametres' | 'meta', cle: string): Promise<unknown> {
    return ((await this.db.get(storeName, cle)) as KeyValue | undefined)?.valeur;
  }

  private async dropTombstone(tx: Tx, table: string, id: string): Promise<void> {
    const meta = tx.objectStore('meta');
    const list = tombstoneList((await meta.get(TOMBSTONE_KEY))?.valeur);
    const next = withoutMarker(list, table, id);
    if (next !== list) await meta.put({ cle: TOMBSTONE_KEY, valeur: next });
  }

  private journal(tx: Tx, now: string, entry: NewEntry): Promise<JournalEntry> {
    return appendInTransaction(tx, entry, now, this.newId);
  }
}

let shared: Promise<RecordStore> | undefined;

/** The application's record store, opened once and kept open. */
export function getRecordStore(): Promise<RecordStore> {
  shared ??= openDatabase().then((db) => new RecordStore(db));
  return shared;
}

export { sha256Hex } from './sha256';
