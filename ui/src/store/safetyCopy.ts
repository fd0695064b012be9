import { moduleTables } from '../modules/catalogue';
import type { StoredRecord } from '../modules/types';
import { identity } from '../platform/identity';

/** The `meta` entry holding the registers as they were before the last restore. */
export const RESTORE_SAFETY_COPY_KEY = 'sauvegarde_avant_restauration';

/**
 * A whole copy of the registers kept in `meta` before a change that replaces them (an update,
 * a restore): every module table, the stored church settings and the number of accounts.
 */
export interface SafetyCopy {
  cree_le_utc: string;
  /** The application version that took the copy. */
  version_avant_maj: string;
  identifiant_paquet: string;
  total_fiches: number;
  /** The stored settings object, or null when none was stored. */
  structure: unknown;
  comptes_nb: number;
  tables: Record<string, StoredRecord[]>;
}

/** The copy's value, its keys in their fixed order. */
export function safetyCopyValue(parts: {
  now: string;
  tables: Record<string, StoredRecord[]>;
  structure: unknown;
  comptesNb: number;
  version?: string;
}): SafetyCopy {
  let total = 0;
  for (const table of moduleTables) total += parts.tables[table]?.length ?? 0;
  return {
    cree_le_utc: parts.now,
    version_avant_maj: parts.version ?? identity.version,
    identifiant_paquet: identity.identifiantPaquet,
    total_fiches: total,
    structure: parts.structure ?? null,
    comptes_nb: parts.comptesNb,
    tables: parts.tables,
  };
}

const isRecord = (value: unknown): value is StoredRecord =>
  value !== null &&
  typeof value === 'object' &&
  !Array.isArray(value) &&
  typeof (value as { id?: unknown }).id === 'string' &&
  (value as { id: string }).id !== '';

/**
 * A stored copy that can be put back: an object whose `tables` holds a list of records for
 * every module table. Anything else gives null.
 */
export function readSafetyCopy(value: unknown): SafetyCopy | null {
  if (value === null || typeof value !== 'object' || Array.isArray(value)) return null;
  const v = value as Partial<SafetyCopy>;
  const tables = v.tables;
  if (tables === null || typeof tables !== 'object' || Array.isArray(tables)) return null;
  for (const table of moduleTables) {
    const list: unknown = tables[table];
    if (!Array.isArray(list) || !list.every(isRecord)) return null;
  }
  if (typeof v.cree_le_utc !== 'string') return null;
  const structure = v.structure;
  const settings =
    structure !== null && typeof structure === 'object' && !Array.isArray(structure)
      ? structure
      : null;
  return {
    cree_le_utc: v.cree_le_utc,
    version_avant_maj: typeof v.version_avant_maj === 'string' ? v.version_avant_maj : '',
    identifiant_paquet: typeof v.identifiant_paquet === 'string' ? v.identifiant_paquet : '',
    total_fiches: typeof v.total_fiches === 'number' ? v.total_fiches : 0,
    structure: settings,
    comptes_nb: typeof v.comptes_nb === 'number' ? v.comptes_nb : 0,
    tables: tables,
  };
}
