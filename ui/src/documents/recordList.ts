import { formatAmount, isAmountField, readNumber } from '../engine/amounts';
import { todayText } from '../engine/dates';
import type { FieldDefinition, ModuleDefinition } from '../modules/types';
import { withComputedFields } from '../modules/defaults';
import type { ChurchSettings } from '../shell/churchSettings';
import { HEADER_ROW, resolveCellAlignment } from './cellAlignment';
import { churchCurrency, documentLabel, documentValue, rawText } from './fieldText';
import { PAGE_GEOMETRY } from './geometry';
import { recordReference } from './recordSheet';
import type { TablePrefs } from './tableAlignmentPrefs';
import type { DocumentDescription, Orientation } from './types';

type Row = Readonly<Record<string, unknown>>;

/**
 * The keys of a list's columns: the module's list columns, extended in landscape with the
 * module's other one-line fields, and cut to what the page holds.
 */
export function listColumns(module: ModuleDefinition, orientation: Orientation): string[] {
  const limit = PAGE_GEOMETRY[orientation].colonnesListe;
  const keys = [...module.colonnes];
  if (orientation === 'landscape') {
    for (const field of module.champs) {
      if (keys.length >= limit) break;
      if (field.type !== 'textarea' && !keys.includes(field.cle)) keys.push(field.cle);
    }
  }
  return keys.slice(0, limit);
}

export interface ListRequest {
  module: ModuleDefinition;
  structure: ChurchSettings;
  records: readonly Row[];
  titre: string;
  orientation: Orientation;
  prefs: TablePrefs;
}

function totalsRow(
  fields: readonly (FieldDefinition | undefined)[],
  records: readonly Row[],
  currency: string,
): string[] | undefined {
  const isAmount = fields.map((f) => f !== undefined && isAmountField(f.cle, f.type));
  if (records.length === 0 || !isAmount.includes(true)) return undefined;
  return fields.map((field, c) => {
    if (c === 0) return `TOTAL (${records.length})`;
    if (!isAmount[c] || field === undefined) return '';
    const sum = records.reduce((total, r) => total + (readNumber(r[field.cle]) ?? 0), 0);
    return formatAmount(sum, currency);
  });
}

/** A table of records, one row each, with a totals row under the amount columns. */
export function buildRecordList({
  module,
  structure,
  records,
  titre,
  orientation,
  prefs,
}: ListRequest): DocumentDescription {
  const keys = listColumns(module, orientation);
  const fields = keys.map((key) => module.champs.find((f) => f.cle === key));
  const typeOf = (c: number) => fields[c]?.type ?? '';
  const rows = records.map((r) => withComputedFields(module, r));
  const alignementsEntetes = keys.map((key, c) =>
    resolveCellAlignment(prefs, HEADER_ROW, key, typeOf(c)),
  );
  const description: DocumentDescription = {
    titre,
    dateDocument: todayText(),
    structure,
    orientation,
    entetes: keys.map((key, c) => {
      const field = fields[c];
      return field ? documentLabel(field) : key;
    }),
    lignes: rows.map((row) =>
      keys.map((key, c) => {
        const field = fields[c];
        return field ? documentValue(field, row[key], structure) : rawText(row[key]);
      }),
    ),
    alignements: alignementsEntetes.map((a) => a.h),
    alignementsEntetes,
    alignementsCellules: rows.map((row) =>
      keys.map((key, c) => resolveCellAlignment(prefs, String(row.id ?? ''), key, typeOf(c))),
    ),
    densiteTableau: prefs.densiteGlobale,
    signable: true,
  };
  const totals = totalsRow(fields, rows, churchCurrency(structure));
  if (totals) description.ligneTotaux = totals;
  if (rows.length === 1) description.reference = recordReference(module, rows[0]);
  return description;
}
