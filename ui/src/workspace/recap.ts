import type { ModuleDefinition } from '../modules/types';
import { formatFieldValue, isAmountField } from '../engine/amounts';
import { collapseBlanks, trimConnectors } from '../engine/layout/text';

/** A label for the recap: no parenthesised part, single blanks, no trailing connector. */
export function recapLabel(key: string, libelle: string): string {
  if (/kilometr|(^|_)km(_|$)/i.test(key)) return 'Kilométrage';
  return trimConnectors(collapseBlanks(libelle.replace(/\([^)]*\)/g, ' ')).trim());
}

const filled = (v: unknown) => v !== null && v !== undefined && String(v).trim() !== '';

/** The WhatsApp recap of one record: a bold title line, then one line per filled field. */
export function recapText(
  module: ModuleDefinition,
  record: Readonly<Record<string, unknown>>,
  organisation: string,
  currency: string,
): string {
  const lines = [`*${organisation} — ${module.objetCentral}*`];
  for (const f of module.champs) {
    if (!isAmountField(f.cle, f.type) && !filled(record[f.cle])) continue;
    lines.push(
      `- ${recapLabel(f.cle, f.libelle)} : ${formatFieldValue(f, record[f.cle], currency)}`,
    );
  }
  return lines.join('\n');
}
