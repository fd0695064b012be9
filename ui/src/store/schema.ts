import { catalogue } from '../modules/catalogue';
import type { ModuleDefinition } from '../modules/types';
import { identity } from '../platform/identity';

/**
 * Version 2 adds the journal's `sequence` index (append order). The upgrade from version 1
 * only adds that index: no stored value is rewritten.
 */
export const DATABASE_VERSION = 2;

/** "orvane_" followed by the package identifier with every non-alphanumeric character as "_". */
export function databaseName(packageId: string = identity.identifiantPaquet): string {
  return `orvane_${packageId.replace(/[^A-Za-z0-9]/g, '_')}`;
}

export interface JournalEntry {
  id: string;
  horodatage: string;
  utilisateur: string;
  action: string;
  cible: string;
  details: string;
  hash_precedent: string;
  hash_courant: string;
  /**
   * Append order, from 1, kept with the entry so that the chain order never depends on the
   * clock. Entries written before it existed have none and come first, in instant order.
   */
  sequence?: number;
}

export interface KeyValue {
  cle: string;
  valeur: unknown;
}

export interface Tombstone {
  table: string;
  id: string;
  deleted_at: string;
  deleted_by: string;
}

export const FIXED_STORES = [
  { name: 'comptes', keyPath: 'id', indexes: ['identifiant', 'role', 'actif'] },
  { name: 'parametres', keyPath: 'cle', indexes: [] },
  { name: 'journal', keyPath: 'id', indexes: ['horodatage', 'action', 'cible', 'sequence'] },
  { name: 'meta', keyPath: 'cle', indexes: [] },
  { name: 'formation', keyPath: 'id', indexes: ['apprenant_id', 'module_id', 'etat'] },
] as const;

/**
 * Indexes of a module table: the four fixed ones, then the first four list columns,
 * with empty entries and repeats dropped (first occurrence kept).
 */
export function moduleIndexes(module: Pick<ModuleDefinition, 'colonnes'>): string[] {
  const keys = ['id', 'cree_le', 'est_exemple', 'est_formation', ...module.colonnes.slice(0, 4)];
  const seen = new Set<string>();
  const result: string[] = [];
  for (const k of keys) {
    if (k === '' || seen.has(k)) continue;
    seen.add(k);
    result.push(k);
  }
  // The primary key needs no index of its own.
  return result.filter((k) => k !== 'id');
}

export const MODULE_STORES = catalogue.map((m) => ({
  name: m.table,
  keyPath: 'id',
  indexes: moduleIndexes(m),
}));
