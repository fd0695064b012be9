import { moduleByTable } from '../modules/catalogue';
import type { ConflictEntry, ConflictSource } from './conflicts';
import { displayedVersion } from './resolveConflict';

/** Fields every record carries; the comparison table leaves them out. */
const SYSTEM_FIELDS = new Set([
  'id',
  'op_uuid',
  'cree_le',
  'modifie_le',
  'version_enregistrement',
  'est_exemple',
  'est_formation',
]);

export interface ConflictRow {
  cle: string;
  libelle: string;
  local: string;
  distant: string;
  differe: boolean;
}

/** A field's value as the table shows it; "—" when there is none. */
export function valueText(value: unknown): string {
  if (value === undefined || value === null || value === '') return '—';
  if (typeof value === 'string') return value;
  if (typeof value === 'boolean') return value ? 'Oui' : 'Non';
  if (typeof value === 'number' || typeof value === 'bigint') return String(value);
  return JSON.stringify(value);
}

/**
 * One row per field: the local record's keys in its order, then the keys only the other side
 * has, system fields left out; each with the module's label (the key itself for a field the
 * module does not know) and whether the two texts differ.
 */
export function conflictRows(entry: ConflictEntry): ConflictRow[] {
  const module = moduleByTable(entry.table);
  const keys: string[] = [];
  for (const key of [...Object.keys(entry.local), ...Object.keys(entry.distant)]) {
    if (!SYSTEM_FIELDS.has(key) && !keys.includes(key)) keys.push(key);
  }
  return keys.map((cle) => {
    const local = valueText(entry.local[cle]);
    const distant = valueText(entry.distant[cle]);
    const libelle = module?.champs.find((f) => f.cle === cle)?.libelle ?? cle;
    return { cle, libelle, local, distant, differe: local !== distant };
  });
}

/** "Conflit de synchronisation (1 restant)", "(3 restants)". */
export function conflictTitle(remaining: number): string {
  return `Conflit de synchronisation (${remaining} restant${remaining > 1 ? 's' : ''})`;
}

/** "Module : <name> · Fiche <first 12 characters of the id> · ". */
export function conflictLine(entry: ConflictEntry): string {
  const name = moduleByTable(entry.table)?.nom ?? entry.table;
  return `Module\u00a0: ${name} · Fiche ${entry.id.slice(0, 12)} · `;
}

export function sourceBadge(source: ConflictSource): string {
  return source === 'wifi' ? 'Conflit Wi-Fi (HTTP 409)' : 'Conflit paquet local (.json)';
}

/** The two column heads with the records' versions (1 when missing). */
export function columnHeads(entry: ConflictEntry): [string, string] {
  return [
    `Ma version locale (v${displayedVersion(entry.local)})`,
    `Version distante / Maître (v${displayedVersion(entry.distant)})`,
  ];
}
