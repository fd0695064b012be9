import { catalogue, moduleByTable, moduleTables } from '../modules/catalogue';
import { codeFieldOf, withComputedFields } from '../modules/defaults';
import type { RecordData, StoredRecord } from '../modules/types';
import { nowIso } from '../platform/clock';
import { uuidV4 } from '../platform/uuid';
import { inTransaction, openDatabase, writeCount, type Database, type Tx } from './database';
import { APPLIED_OPERATIONS_KEY, appliedOperations, remembered } from './appliedOperations';
import { settleCode, type CodeDecision } from './codes';
import { appendInTransaction, type JournalCheck, type NewEntry } from './journal';
import { recentEntries, verifyJournalInSlices, type JournalProgress } from './journalReader';
import type { JournalEntry, KeyValue, Tombstone } from './schema';
import { readSafetyCopy, safetyCopyValue } from './safetyCopy';
import { TableCache } from './tableCache';
import {
  checkMarkers,
  mergeMarkers,
  TOMBSTONE_KEY,
  tombstoneList,
  withoutMarker,
} from './tombstones';

export interface RestoreResult {
  tablesRestaurees: number;
  lignesRestaurees: number;
  structure?: Record<string, unknown>;
}

export interface RestoreOptions {
  /** The `meta` key under which the registers are kept before they are replaced. */
  copieSecurite?: string;
}

export interface UndoResult extends RestoreResult {
  /** When the copy that was put back had been taken. */
  copieDu: string;
}

export interface StoreOptions {
  /** Source of new identifiers (records, operations, journal entries). */
  newId?: () => string;
  /** Source of the current ISO instant. */
  now?: () => string;
}

/** The journal actions of a deletion: a person's choice, or the undoing of a CSV import. */
export type DeletionAction = 'SUPPRESSION_GROUPEE' | 'ANNULATION_IMPORT_CSV';

/** Registers a step to run once the transaction has committed. */
type AfterCommit = (step: () => void) => void;

/**
 * The interface's single local database: the five module tables, accounts, settings,
 * the chained audit journal, internal entries and training results.
 */
export class RecordStore {
  private readonly newId: () => string;
  private readonly now: () => string;
  private readonly tables = new TableCache();
  private readonly loading = new Map<string, Promise<ReadonlyMap<string, StoredRecord>>>();

  constructor(
    readonly db: Database,
    options: StoreOptions = {},
  ) {
    this.newId = options.newId ?? uuidV4;
    this.now = options.now ?? nowIso;
  }

  /**
   * Creates or updates one record. Replaying an applied operation (the record's current
   * `op_uuid`, or any remembered `op_uuid` given by the caller) writes nothing and returns
   * the stored record, or the record as the operation carried it when it is gone since.
   * An automatic code that is empty, or that arrives already held by another record of the
   * table, takes the next free number.
   */
  async saveRecord(
    table: string,
    data: RecordData,
    user: string,
    training = false,
  ): Promise<StoredRecord> {
    const now = this.now();
    const id = data.id != null ? String(data.id) : this.newId();
    const supplied = data.op_uuid != null;
    const op = supplied ? String(data.op_uuid) : this.newId();
    return this.write([table, 'journal', 'meta'], async (tx, after) => {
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
      if (supplied && !(await this.rememberOperation(tx, op))) return stored ?? record;

      const renumbered = await this.settleCode(tx, table, record, stored, training, now);
      await records.put(record);

      if (!training) {
        await this.dropTombstone(tx, table, id);
        await this.journal(tx, now, {
          utilisateur: user,
          action: stored ? 'MODIFICATION' : 'CREATION',
          cible: `${table}:${id}`,
          details: `version=${record.version_enregistrement}`,
        });
        if (renumbered) {
          await this.journal(tx, now, {
            utilisateur: user,
            action: 'RENUMEROTATION_CODE',
            cible: `${table}:${id}`,
            details: `ancien=${renumbered.ancien};nouveau=${renumbered.nouveau}`,
          });
        }
      }
      after(() => this.tables.put(table, record));
      return record;
    });
  }

  /**
   * Deletes records of one table, leaving a tombstone for each; returns the number of ids.
   * With the `op_uuid` of an operation already applied it writes nothing and returns 0. The
   * journal entry's action says why, "SUPPRESSION_GROUPEE" unless told (an undone import).
   */
  async deleteRecords(
    table: string,
    ids: readonly string[],
    user: string,
    opUuid?: string,
    action: DeletionAction = 'SUPPRESSION_GROUPEE',
  ): Promise<number> {
    if (ids.length === 0) return 0;
    const now = this.now();
    return this.write([table, 'journal', 'meta'], async (tx, after) => {
      if (opUuid !== undefined && !(await this.rememberOperation(tx, opUuid))) return 0;
      const meta = tx.objectStore('meta');
      const records = tx.objectStore(table);
      for (const id of ids) await records.delete(id);
      const stored = tombstoneList((await meta.get(TOMBSTONE_KEY))?.valeur);
      const markers = ids.map((id) => ({ table, id, deleted_at: now, deleted_by: user }));
      await meta.put({ cle: TOMBSTONE_KEY, valeur: mergeMarkers(stored, markers) });
      await this.journal(tx, now, {
        utilisateur: user,
        action,
        cible: table,
        details: `nb=${ids.length}`,
      });
      after(() => ids.forEach((id) => this.tables.delete(table, id)));
      return ids.length;
    });
  }

  /**
   * Grows with every committed write of this page (records, accounts, settings, invitations,
   * markers, journal): a copy built from the store at one count is current while it stays.
   */
  changeCount(): number {
    return writeCount(this.db);
  }

  async readTombstones(): Promise<Tombstone[]> {
    const entry = (await this.db.get('meta', TOMBSTONE_KEY)) as KeyValue | undefined;
    return tombstoneList(entry?.valeur);
  }

  /** Merges incoming markers into the stored list; entries that are not markers are left out. */
  async mergeTombstones(list: unknown): Promise<Tombstone[]> {
    const { valides } = checkMarkers(list);
    return inTransaction(this.db, ['meta'], (tx) => this.mergeInTransaction(tx, valides));
  }

  /**
   * Deletes the local records named by incoming markers and merges the markers, with the
   * journal entry, in one transaction; returns how many records were deleted. Entries that
   * are not markers are left out and counted in the entry's details.
   */
  async applyTombstones(list: unknown, user: string): Promise<number> {
    const { valides, ignores } = checkMarkers(list);
    if (valides.length === 0 && ignores === 0) return 0;
    const now = this.now();
    return this.write([...moduleTables, 'meta', 'journal'], async (tx, after) => {
      const gone: Tombstone[] = [];
      for (const marker of valides) {
        const records = tx.objectStore(marker.table);
        if ((await records.count(marker.id)) > 0) {
          await records.delete(marker.id);
          gone.push(marker);
        }
      }
      if (valides.length > 0) await this.mergeInTransaction(tx, valides);
      if (gone.length > 0 || ignores > 0) {
        await this.journal(tx, now, {
          utilisateur: user,
          action: 'SYNC_TOMBSTONES',
          cible: 'sync_locale',
          details: ignores > 0 ? `nb=${gone.length};ignores=${ignores}` : `nb=${gone.length}`,
        });
      }
      after(() => gone.forEach((m) => this.tables.delete(m.table, m.id)));
      return gone.length;
    });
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

  /**
   * Verifies the whole chain in append order, in short slices so that the page keeps
   * painting; `onProgress` is told how far it went after each slice.
   */
  verifyJournal(onProgress?: JournalProgress): Promise<JournalCheck> {
    return verifyJournalInSlices(this.db, onProgress);
  }

  /** The last `limit` journal entries in append order, newest first. */
  recentJournal(limit: number): Promise<JournalEntry[]> {
    return recentEntries(this.db, limit);
  }

  /** Writes every sample record that is not there yet; returns how many were written. */
  async generateSamples(user: string): Promise<number> {
    const now = this.now();
    return this.write([...moduleTables, 'journal'], async (tx, after) => {
      let written = 0;
      for (const module of catalogue) {
        const records = tx.objectStore(module.table);
        for (const [index, sample] of module.exemples.entries()) {
          const id = `ex-${module.id}-${index + 1}`;
          if ((await records.count(id)) > 0) continue;
          const record: StoredRecord = {
            ...withComputedFields(module, { ...sample }),
            id,
            op_uuid: `op-${id}`,
            version_enregistrement: 1,
            cree_le: now,
            modifie_le: now,
            est_exemple: true,
            est_formation: false,
          };
          await records.put(record);
          after(() => this.tables.put(module.table, record));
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
    return this.write([...moduleTables, 'journal'], async (tx, after) => {
      let deleted = 0;
      for (const table of moduleTables) {
        const records = tx.objectStore(table);
        for (const r of (await records.getAll()) as StoredRecord[]) {
          if (r.est_exemple !== true) continue;
          await records.delete(r.id);
          after(() => this.tables.delete(table, r.id));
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

  /**
   * Replaces the module tables (and the settings) found in a decrypted backup, in one
   * transaction. With `copieSecurite`, the registers as they were (every module table, the
   * stored settings, the number of accounts) are first kept under that `meta` key, replacing
   * the previous copy, so that the restore can be undone.
   */
  async restoreTables(
    content: Record<string, unknown>,
    user: string,
    options: RestoreOptions = {},
  ): Promise<RestoreResult> {
    const now = this.now();
    const raw = content.structure;
    const structure =
      raw && typeof raw === 'object' && !Array.isArray(raw)
        ? (raw as Record<string, unknown>)
        : undefined;
    const copyKey = options.copieSecurite;
    const stores = [...moduleTables, 'parametres', 'journal'];
    if (copyKey !== undefined) stores.push('meta', 'comptes');
    return this.write(
      stores,
      async (tx, after) => {
        if (copyKey !== undefined) await this.keepSafetyCopy(tx, copyKey, now);
        let tables = 0;
        let lines = 0;
        for (const table of moduleTables) {
          const list = content[table];
          if (!Array.isArray(list)) continue;
          const records = tx.objectStore(table);
          await records.clear();
          for (const r of list) await records.put(r);
          after(() => this.tables.drop(table));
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
      },
      // A failed restore may leave the copy in memory unsure: read the tables again.
      () => moduleTables.forEach((t) => this.tables.drop(t)),
    );
  }

  /**
   * Puts back the registers kept under `copyKey` by the last restore (every module table and
   * the settings as they were, no settings when none were stored), removes the copy and
   * journals "ANNULATION_RESTAURATION", in one transaction. Null when there is no usable copy.
   */
  async undoRestore(copyKey: string, user: string): Promise<UndoResult | null> {
    const now = this.now();
    return this.write(
      [...moduleTables, 'parametres', 'meta', 'journal'],
      async (tx, after) => {
        const meta = tx.objectStore('meta');
        const copy = readSafetyCopy(((await meta.get(copyKey)) as KeyValue | undefined)?.valeur);
        if (!copy) return null;
        let lines = 0;
        for (const table of moduleTables) {
          const records = tx.objectStore(table);
          await records.clear();
          for (const r of copy.tables[table]) await records.put(r);
          after(() => this.tables.drop(table));
          lines += copy.tables[table].length;
        }
        const parametres = tx.objectStore('parametres');
        if (copy.structure === null) await parametres.delete('structure');
        else await parametres.put({ cle: 'structure', valeur: copy.structure });
        await meta.delete(copyKey);
        await this.journal(tx, now, {
          utilisateur: user,
          action: 'ANNULATION_RESTAURATION',
          cible: 'base_locale',
          details: `tables=${moduleTables.length};lignes=${lines};copie=${copy.cree_le_utc}`,
        });
        return {
          tablesRestaurees: moduleTables.length,
          lignesRestaurees: lines,
          structure: (copy.structure as Record<string, unknown> | null) ?? undefined,
          copieDu: copy.cree_le_utc,
        };
      },
      () => moduleTables.forEach((t) => this.tables.drop(t)),
    );
  }

  /**
   * Writes records of one table as given (no version or deletion marker is changed),
   * remembers their `op_uuid`s as applied and appends `entry`, in one transaction: records
   * taken from a sync package, or a settled conflict. An automatic code already held by
   * another record of the table (or of the batch) takes the next free number, journalled.
   */
  async putRecordsAsGiven(
    table: string,
    records: readonly StoredRecord[],
    entry: NewEntry,
  ): Promise<void> {
    const now = this.now();
    await this.write([table, 'meta', 'journal'], async (tx, after) => {
      const store = tx.objectStore(table);
      const written: StoredRecord[] = [];
      const renumbered: { id: string; ancien: string; nouveau: string }[] = [];
      for (const given of records) {
        const record = { ...given };
        const stored = (await store.get(record.id)) as StoredRecord | undefined;
        const training = record.est_formation === true;
        const change = await this.settleCode(tx, table, record, stored, training, now, written, {
          keepEmpty: true,
        });
        if (change && !training) renumbered.push({ id: record.id, ...change });
        await store.put(record);
        written.push(record);
      }
      const meta = tx.objectStore('meta');
      const stored = (await meta.get(APPLIED_OPERATIONS_KEY)) as KeyValue | undefined;
      let applied = appliedOperations(stored?.valeur);
      for (const record of records) {
        if (typeof record.op_uuid === 'string' && !applied.includes(record.op_uuid))
          applied = remembered(applied, record.op_uuid);
      }
      await meta.put({ cle: APPLIED_OPERATIONS_KEY, valeur: applied });
      await this.journal(tx, now, entry);
      for (const r of renumbered) {
        await this.journal(tx, now, {
          utilisateur: entry.utilisateur,
          action: 'RENUMEROTATION_CODE',
          cible: `${table}:${r.id}`,
          details: `ancien=${r.ancien};nouveau=${r.nouveau}`,
        });
      }
      after(() => written.forEach((r) => this.tables.put(table, r)));
    });
  }

  /**
   * The records of one mode (training or operational), most recently changed first. The
   * table is read from the database once, then served from memory; so is its order, until
   * the table changes. Each call answers its own array.
   */
  async readRecords(table: string, training = false): Promise<StoredRecord[]> {
    return [...(await this.readList(table, training))];
  }

  /**
   * The same records as `readRecords`, as the list kept in memory: the same array at each
   * call until the table changes, so that what is worked out from it (a sort, key figures)
   * can be kept beside it. Never to be changed by its reader.
   */
  async readList(table: string, training = false): Promise<readonly StoredRecord[]> {
    const all = await this.tableRecords(table);
    // A table dropped while it was being read is served as it was read.
    return (
      this.tables.listing(table, training, (records) => modeInOrder(records, training)) ??
      modeInOrder(all, training)
    );
  }

  /** The dashboard count: records that are not training records. */
  async countOperational(table: string): Promise<number> {
    let count = 0;
    for (const r of (await this.tableRecords(table)).values())
      if (r.est_formation !== true) count++;
    return count;
  }

  /** Every record of one table, training records included, in no particular order. */
  async readTable(table: string): Promise<StoredRecord[]> {
    return [...(await this.tableRecords(table)).values()];
  }

  async readAll<T = Record<string, unknown>>(
    storeName: 'comptes' | 'formation' | 'journal',
  ): Promise<T[]> {
    return (await this.db.getAll(storeName)) as T[];
  }

  async readValue(storeName: 'parametres' | 'meta', cle: string): Promise<unknown> {
    return ((await this.db.get(storeName, cle)) as KeyValue | undefined)?.valeur;
  }

  /** Keeps the registers as they stand under `copyKey`, inside the transaction that replaces them. */
  private async keepSafetyCopy(tx: Tx, copyKey: string, now: string): Promise<void> {
    const tables: Record<string, StoredRecord[]> = {};
    for (const table of moduleTables)
      tables[table] = (await tx.objectStore(table).getAll()) as StoredRecord[];
    const settings = (await tx.objectStore('parametres').get('structure')) as KeyValue | undefined;
    const comptesNb = await tx.objectStore('comptes').count();
    const valeur = safetyCopyValue({ now, tables, structure: settings?.valeur, comptesNb });
    await tx.objectStore('meta').put({ cle: copyKey, valeur });
  }

  /**
   * Remembers an operation inside the transaction that applies it; false (and nothing written)
   * when it was applied before.
   */
  private async rememberOperation(tx: Tx, op: string): Promise<boolean> {
    const meta = tx.objectStore('meta');
    const entry = (await meta.get(APPLIED_OPERATIONS_KEY)) as KeyValue | undefined;
    const applied = appliedOperations(entry?.valeur);
    if (applied.includes(op)) return false;
    await meta.put({ cle: APPLIED_OPERATIONS_KEY, valeur: remembered(applied, op) });
    return true;
  }

  /**
   * Gives the record its automatic code, inside its save's transaction: the codes held by the
   * other records of the table in the same mode decide (see `settleCode`). Answers the change
   * to journal when an arriving code was already held.
   */
  private async settleCode(
    tx: Tx,
    table: string,
    record: StoredRecord,
    stored: StoredRecord | undefined,
    training: boolean,
    now: string,
    batch: readonly StoredRecord[] = [],
    { keepEmpty = false } = {},
  ): Promise<CodeDecision['renumerote']> {
    const module = moduleByTable(table);
    const field = module ? codeFieldOf(module) : undefined;
    if (field?.prefixe === undefined) return undefined;
    // A record written as given keeps an empty code: only a duplicate is renumbered.
    if (keepEmpty && String(record[field.cle] ?? '').trim() === '') return undefined;
    const loaded = this.tables.get(table) ?? (await this.fillInTransaction(tx, table));
    const held = () => {
      const codes: unknown[] = [];
      const batchIds = new Set(batch.map((r) => r.id));
      for (const r of loaded.values()) {
        if (batchIds.has(r.id)) continue;
        if (r.id !== record.id && (r.est_formation === true) === training) codes.push(r[field.cle]);
      }
      for (const r of batch) {
        if (r.id !== record.id && (r.est_formation === true) === training) codes.push(r[field.cle]);
      }
      return codes;
    };
    const previous = stored ? (stored[field.cle] ?? '') : undefined;
    const year = new Date(now).getFullYear();
    const decision = settleCode(field.prefixe, record[field.cle], previous, held, year);
    record[field.cle] = decision.code;
    return decision.renumerote;
  }

  /** One module table from memory, read from the database the first time. */
  private tableRecords(table: string): Promise<ReadonlyMap<string, StoredRecord>> {
    const cached = this.tables.get(table);
    if (cached) return Promise.resolve(cached);
    let pending = this.loading.get(table);
    if (!pending) {
      pending = (this.db.getAll(table) as Promise<StoredRecord[]>)
        .then((rows) => this.tables.get(table) ?? this.tables.fill(table, rows))
        .finally(() => this.loading.delete(table));
      this.loading.set(table, pending);
    }
    return pending;
  }

  /** Reads a table into memory inside a write transaction that holds it. */
  private async fillInTransaction(
    tx: Tx,
    table: string,
  ): Promise<ReadonlyMap<string, StoredRecord>> {
    const rows = (await tx.objectStore(table).getAll()) as StoredRecord[];
    return this.tables.get(table) ?? this.tables.fill(table, rows);
  }

  /**
   * One read-write transaction whose changes reach the tables in memory only once it has
   * committed; `onFailure` runs when it did not.
   */
  private async write<T>(
    stores: string[],
    work: (tx: Tx, after: AfterCommit) => Promise<T>,
    onFailure?: () => void,
  ): Promise<T> {
    const steps: (() => void)[] = [];
    let result: T;
    try {
      result = await inTransaction(this.db, stores, (tx) => work(tx, (step) => steps.push(step)));
    } catch (error) {
      onFailure?.();
      throw error;
    }
    for (const step of steps) step();
    return result;
  }

  private async mergeInTransaction(tx: Tx, incoming: readonly Tombstone[]): Promise<Tombstone[]> {
    const meta = tx.objectStore('meta');
    const merged = mergeMarkers(tombstoneList((await meta.get(TOMBSTONE_KEY))?.valeur), incoming);
    await meta.put({ cle: TOMBSTONE_KEY, valeur: merged });
    return merged;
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

/** The records of one mode (training or operational), most recently changed first. */
function modeInOrder(
  records: ReadonlyMap<string, StoredRecord>,
  training: boolean,
): StoredRecord[] {
  const result: StoredRecord[] = [];
  for (const r of records.values()) if ((r.est_formation === true) === training) result.push(r);
  return result.sort((a, b) =>
    a.modifie_le < b.modifie_le ? 1 : a.modifie_le > b.modifie_le ? -1 : 0,
  );
}

let shared: Promise<RecordStore> | undefined;

/** The application's record store, opened once and kept open. */
export function getRecordStore(): Promise<RecordStore> {
  shared ??= openDatabase().then((db) => new RecordStore(db));
  return shared;
}

export { sha256Hex } from './sha256';
export { checkMarkers } from './tombstones';
