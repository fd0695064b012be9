import { moduleByTable } from '../modules/catalogue';
import type { ConflictEntry } from './conflictQueue';

/** Fields every record carries: the comparison leaves them out. */
const SYSTEM_FIELDS = new Set([
  'id',
  'op_uuid',
  'cree_le',
  'modifie_le',
  'version_enregistrement',
  'est_exemple',
  'est_formation',
]);

export interface ComparedField {
  cle: string;
  libelle: string;
  local: string;
  distant: string;
  differe: boolean;
}

/** A value as the comparison shows it; "—" when there is none. */
export function shownValue(value: unknown): string {
  if (value === undefined || value === null || value === '') return '—';
  if (typeof value === 'string') return value;
  if (typeof value === 'number' || typeof value === 'boolean') return String(value);
  return JSON.stringify(value);
}

/**
 * The rows of the comparison: the local record's keys in its order, then the keys only the
 * other side has, without the system fields; labelled by the module (the key itself when the
 * module has no such field).
 */
export function comparedFields(entry: ConflictEntry): ComparedField[] {
  const fields = moduleByTable(entry.table)?.champs ?? [];
  const keys: string[] = [];
  for (const key of [...Object.keys(entry.local), ...Object.keys(entry.distant)]) {
    if (!SYSTEM_FIELDS.has(key) && !keys.includes(key)) keys.push(key);
  }
  return keys.map((cle) => {
    const local = shownValue(entry.local[cle]);
    const distant = shownValue(entry.distant[cle]);
    const libelle = fields.find((f) => f.cle === cle)?.libelle ?? cle;
    return { cle, libelle, local, distant, differe: local !== distant };
  });
}

/** A record's version as the column heads show it: 1 when missing. */
export function shownVersion(record: Record<string, unknown>): number {
  const v = record.version_enregistrement;
  return typeof v === 'number' && Number.isFinite(v) ? v : 1;
}

/** "Conflit de synchronisation (1 restant)", "(3 restants)". */
export function conflictTitle(remaining: number): string {
  return `Conflit de synchronisation (${remaining} restant${remaining > 1 ? 's' : ''})`;
}

export function moduleName(table: string): string {
  return moduleByTable(table)?.nom ?? table;
}

export function sourceBadge(entry: ConflictEntry): string {
  return entry.source === 'wifi' ? 'Conflit Wi-Fi (HTTP 409)' : 'Conflit paquet local (.json)';
}
