/**
 * CSV import: every data line of the file becomes a new record of the module. Columns are
 * matched to fields by key or label; numbers are cleaned; computed fields are recomputed and
 * empty cells take the field's automatic value. Imported values are not otherwise checked.
 */
import type { FieldDefinition, ModuleDefinition } from '../modules/types';
import { withComputedFields } from '../modules/defaults';
import { readEnteredNumber } from './numberEntry';
import { unguardFormula } from './csvFormulaGuard';
import { guessSeparator, readCsvRows, withoutByteOrderMark } from './csvRows';

export const MESSAGE_IMPORT_LECTEUR = 'Rôle Lecteur : import CSV refusé.';
export const MESSAGE_CSV_SANS_DONNEES = 'Le fichier CSV ne contient aucune donnée à importer.';
export const MESSAGE_CSV_ILLISIBLE =
  "Impossible de lire ce fichier CSV. Vérifiez l'encodage UTF-8 et les colonnes.";

export function csvImportMessage(count: number): string {
  return `${count} ligne(s) importée(s) depuis le fichier CSV.`;
}

export type CsvReading =
  { ok: true; enregistrements: Record<string, unknown>[] } | { ok: false; message: string };

/**
 * The file's bytes as text. Bytes that are not UTF-8 (a file saved in a Windows code page)
 * are refused rather than turned into replacement characters in the records.
 */
export function csvTextFromBytes(
  bytes: Uint8Array,
): { ok: true; texte: string } | { ok: false; message: string } {
  try {
    return { ok: true, texte: new TextDecoder('utf-8', { fatal: true }).decode(bytes) };
  } catch {
    return { ok: false, message: MESSAGE_CSV_ILLISIBLE };
  }
}

/** The field each column names (key or label, any case), or null for an unknown column. */
function matchColumns(module: ModuleDefinition, heads: string[]): (FieldDefinition | null)[] {
  return heads.map((head) => {
    const wanted = unguardFormula(head).toLowerCase();
    if (wanted === '') return null;
    return (
      module.champs.find(
        (f) => f.cle.toLowerCase() === wanted || f.libelle.toLowerCase() === wanted,
      ) ?? null
    );
  });
}

/**
 * A cell's value for its field: numbers read as typed numbers are (amounts and counts rounded
 * to the unit, "1.500" and "1 500" as fifteen hundred), 0 when unreadable; texts as they are,
 * less the apostrophe the export puts before a formula-like text.
 */
function cellValue(field: FieldDefinition, cell: string): string | number {
  if (field.type === 'entier' || field.type === 'montant') {
    return readEnteredNumber(cell, 'whole') ?? 0;
  }
  if (field.type === 'decimal') return readEnteredNumber(cell, 'fractional') ?? 0;
  return unguardFormula(cell);
}

function recordFromLine(
  module: ModuleDefinition,
  columns: (FieldDefinition | null)[],
  cells: string[],
): Record<string, unknown> {
  const record: Record<string, unknown> = { est_exemple: false };
  columns.forEach((field, index) => {
    if (field && index < cells.length) record[field.cle] = cellValue(field, cells[index]);
  });
  for (const field of module.champs) {
    if (field.type === 'calcule' && field.calcule) continue;
    const value = record[field.cle];
    if ((value === undefined || value === null || value === '') && field.auto) {
      record[field.cle] = field.auto();
    }
  }
  return withComputedFields(module, record);
}

/** The new records a CSV text describes, one per data line, or the reason it cannot be read. */
export function readCsvImport(module: ModuleDefinition, text: string): CsvReading {
  try {
    const body = withoutByteOrderMark(text);
    const rows = readCsvRows(body, guessSeparator(body));
    if (rows.length < 2) return { ok: false, message: MESSAGE_CSV_SANS_DONNEES };
    const columns = matchColumns(module, rows[0]);
    return {
      ok: true,
      enregistrements: rows.slice(1).map((cells) => recordFromLine(module, columns, cells)),
    };
  } catch {
    // An automatic value or a formula of the module failed on this file's values.
    return { ok: false, message: MESSAGE_CSV_ILLISIBLE };
  }
}

/** Saves one new record; the workspace's save (record store or mutation to the main device). */
export type SaveNewRecord = (record: Record<string, unknown>) => Promise<{ ok: boolean }>;

/**
 * The whole import: permission, reading, then each record saved in order. A record whose save
 * fails (or throws) is skipped and not counted; the others go on.
 */
export async function importCsv(
  module: ModuleDefinition,
  text: string,
  canWrite: boolean,
  save: SaveNewRecord,
): Promise<{ ok: boolean; message: string; importes: number }> {
  if (!canWrite) return { ok: false, message: MESSAGE_IMPORT_LECTEUR, importes: 0 };
  const reading = readCsvImport(module, text);
  if (!reading.ok) return { ok: false, message: reading.message, importes: 0 };
  let count = 0;
  for (const record of reading.enregistrements) {
    try {
      if ((await save(record)).ok) count += 1;
    } catch {
      // A failed line is skipped; the import goes on with the next one.
    }
  }
  return { ok: true, message: csvImportMessage(count), importes: count };
}
