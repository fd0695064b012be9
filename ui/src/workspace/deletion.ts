import { countText } from '../engine/plural';
import { guillemets } from '../engine/typography';
import type { ModuleDefinition } from '../modules/types';
import { recordDisplayLabel } from './displayLabel';

type Row = Readonly<Record<string, unknown>>;

const text = (v: unknown) => (v === null || v === undefined ? '' : String(v).trim());

/**
 * How a record is named to a person: "Nom (code)" when it has a name, else its code (the
 * first list column), never its internal identifier.
 */
export function recordName(module: ModuleDefinition, record: Row): string {
  const code = text(record[module.colonnes[0]]);
  const label = recordDisplayLabel(record);
  const named = label !== '' && label !== text(record.id) && label !== code;
  if (code !== '' && named) return `${label} (${code})`;
  if (code !== '') return code;
  return named ? label : `cette fiche ${module.objetCentral}`;
}

/** What the deletion confirmation names: one record, or the count of selected ones. */
export function deletionLabel(module: ModuleDefinition, records: readonly Row[]): string {
  if (records.length === 1) return guillemets(recordName(module, records[0]));
  return `les ${countText(records.length, 'élément sélectionné', 'éléments sélectionnés')}`;
}

/**
 * The warning of a deletion of records that other registers point to, with the count of
 * those records per register; null when none does.
 */
export function referenceWarning(
  found: readonly { module: ModuleDefinition; nombre: number }[],
  deleted: number,
): string | null {
  const total = found.reduce((sum, f) => sum + f.nombre, 0);
  if (total === 0) return null;
  const detail = found.map((f) => `${f.module.nomCourt} : ${f.nombre}`).join(', ');
  const one = deleted <= 1;
  const records = countText(
    total,
    "enregistrement d'un autre registre",
    "enregistrements d'autres registres",
  );
  return `Attention : ${records} ${total > 1 ? 'font' : 'fait'} référence à ${one ? 'cette fiche' : 'ces fiches'} (${detail}). ${total > 1 ? 'Ils garderont' : 'Il gardera'} ${one ? 'son code, sans son nom' : 'leur code, sans leur nom'}.`;
}

/** The message after a deletion: "1 élément supprimé définitivement.". */
export function deletedMessage(count: number): string {
  return `${countText(count, 'élément supprimé', 'éléments supprimés')} définitivement.`;
}
