/**
 * CSV import: before anything is written, every data line of the file is read and checked as
 * the form checks a record (required fields, possible dates, amounts that are not negative),
 * plus what only a file can get wrong (a number that cannot be read, a value outside a list's
 * choices). The preview tells which lines would be imported and which would be refused, with
 * their line numbers and reasons; only the accepted lines are saved, once the person confirms.
 * Columns are matched to fields by key or label; computed fields are recomputed; an empty cell
 * takes the field's automatic value, and a column the file lacks takes a new record's default.
 */
import type { FieldDefinition, ModuleDefinition } from '../modules/types';
import { withComputedFields } from '../modules/defaults';
import { today } from '../modules/values';
import { csvCell } from './csvExport';
import { unguardFormula } from './csvFormulaGuard';
import { guessSeparator, readCsvRowsWithLines, withoutByteOrderMark } from './csvRows';
import { fieldError, isBlank } from './fieldChecks';
import { readEnteredNumber } from './numberEntry';
import { countText } from './plural';
import { foldForSearch } from './searchFolding';
import { guillemets } from './typography';

export const MESSAGE_IMPORT_LECTEUR = 'Rôle Lecteur : import CSV refusé.';
export const MESSAGE_CSV_SANS_DONNEES = 'Le fichier CSV ne contient aucune donnée à importer.';
export const MESSAGE_CSV_ILLISIBLE =
  "Impossible de lire ce fichier CSV. Vérifiez l'encodage UTF-8 et les colonnes.";

/** "3 lignes importées depuis le fichier CSV.". */
export function csvImportMessage(count: number): string {
  return `${countText(count, 'ligne importée', 'lignes importées')} depuis le fichier CSV.`;
}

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

/** What a reference cell holds once read: a record's code when it names one, else the text. */
export type ReferenceResolver = (field: FieldDefinition, cell: string) => string;

/** A data line that would be imported, with the record it makes. */
export interface AcceptedLine {
  ligne: number;
  enregistrement: Record<string, unknown>;
}

/** A data line that would be refused: its cells as read, and every reason. */
export interface RefusedLine {
  ligne: number;
  cellules: string[];
  raisons: string[];
}

export interface CsvImportPreview {
  /** The heading line as read. */
  entetes: string[];
  lignesLues: number;
  acceptees: AcceptedLine[];
  refusees: RefusedLine[];
  /** Headings that name no field: their cells are not imported. */
  colonnesIgnorees: string[];
}

export type PreviewReading =
  { ok: true; apercu: CsvImportPreview } | { ok: false; message: string };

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

type Cell = { valeur: unknown } | { raison: string };

/**
 * One cell's value for its field, or why it is refused. Numbers are read as people type them
 * (amounts and counts rounded to the unit, "1.500" and "1 500" as fifteen hundred); an empty
 * number cell is 0. A list's value is taken in the list's own spelling, case and accents
 * aside. Texts come as they are, less the apostrophe the export puts before a formula-like
 * text.
 */
function readCell(field: FieldDefinition, cell: string, resolve?: ReferenceResolver): Cell {
  const label = guillemets(field.libelle);
  switch (field.type) {
    case 'entier':
    case 'montant':
    case 'decimal': {
      if (cell.trim() === '') return { valeur: 0 };
      const n = readEnteredNumber(cell, field.type === 'decimal' ? 'fractional' : 'whole');
      return n === null
        ? { raison: `${label} : ${guillemets(cell)} n'est pas un nombre lisible.` }
        : { valeur: n };
    }
    case 'select':
    case 'statut': {
      const text = unguardFormula(cell);
      if (text.trim() === '') return { valeur: '' };
      const option = (field.options ?? []).find((o) => foldForSearch(o) === foldForSearch(text));
      return option
        ? { valeur: option }
        : { raison: `${label} : ${guillemets(text)} ne fait pas partie des choix.` };
    }
    case 'reference': {
      const text = unguardFormula(cell);
      return { valeur: resolve && text.trim() !== '' ? resolve(field, text) : text };
    }
    default:
      return { valeur: unguardFormula(cell) };
  }
}

/**
 * The value of a field the file has no column for: a new record's default, and 0 for a number
 * (as for an empty number cell).
 */
function defaultValue(field: FieldDefinition): unknown {
  if (field.auto) return field.auto();
  if (field.type === 'entier' || field.type === 'montant' || field.type === 'decimal') return 0;
  if (field.type === 'date') return today();
  if ((field.type === 'select' || field.type === 'statut') && field.options?.length) {
    return field.options[0];
  }
  return '';
}

function readLine(
  module: ModuleDefinition,
  columns: (FieldDefinition | null)[],
  cells: string[],
  resolve?: ReferenceResolver,
): { enregistrement: Record<string, unknown>; raisons: string[] } {
  const record: Record<string, unknown> = { est_exemple: false };
  const raisons: string[] = [];
  const present = new Set<string>();
  columns.forEach((field, index) => {
    if (!field || present.has(field.cle)) return;
    present.add(field.cle);
    const read = readCell(field, index < cells.length ? cells[index] : '', resolve);
    if ('raison' in read) raisons.push(read.raison);
    else record[field.cle] = read.valeur;
  });
  for (const field of module.champs) {
    if (field.type === 'calcule' && field.calcule) continue;
    if (!present.has(field.cle)) record[field.cle] = defaultValue(field);
    else if (isBlank(record[field.cle]) && field.auto && !raisonAbout(raisons, field)) {
      record[field.cle] = field.auto();
    }
  }
  const full = withComputedFields(module, record);
  for (const field of module.champs) {
    if (raisonAbout(raisons, field)) continue;
    // An automatic code left empty is numbered by the record store when it saves.
    if (field.prefixe !== undefined && isBlank(full[field.cle])) continue;
    const problem = fieldError(field, full[field.cle]);
    if (problem)
      raisons.push(field.type === 'date' ? `${guillemets(field.libelle)} : ${problem}` : problem);
  }
  return { enregistrement: full, raisons };
}

const raisonAbout = (raisons: readonly string[], field: FieldDefinition) =>
  raisons.some((r) => r.startsWith(guillemets(field.libelle)));

/** Reads and checks a whole CSV text; nothing is written. */
export function previewCsvImport(
  module: ModuleDefinition,
  text: string,
  resolve?: ReferenceResolver,
): PreviewReading {
  try {
    const body = withoutByteOrderMark(text);
    const rows = readCsvRowsWithLines(body, guessSeparator(body));
    if (rows.length < 2) return { ok: false, message: MESSAGE_CSV_SANS_DONNEES };
    const heads = rows[0].cellules;
    const columns = matchColumns(module, heads);
    const apercu: CsvImportPreview = {
      entetes: heads,
      lignesLues: rows.length - 1,
      acceptees: [],
      refusees: [],
      colonnesIgnorees: heads.filter((h, i) => columns[i] === null && h.trim() !== ''),
    };
    for (const row of rows.slice(1)) {
      const { enregistrement, raisons } = readLine(module, columns, row.cellules, resolve);
      if (raisons.length > 0)
        apercu.refusees.push({ ligne: row.ligne, cellules: row.cellules, raisons });
      else apercu.acceptees.push({ ligne: row.ligne, enregistrement });
    }
    return { ok: true, apercu };
  } catch {
    // An automatic value or a formula of the module failed on this file's values.
    return { ok: false, message: MESSAGE_CSV_ILLISIBLE };
  }
}

/**
 * The refused lines as a CSV file to correct and import again: the file's heading line and a
 * last column "Motif du refus" (which an import ignores), then each refused line as read.
 */
export function refusedLinesCsv(apercu: CsvImportPreview): string {
  const width = apercu.entetes.length;
  const line = (cells: readonly string[], reason: string) =>
    [...Array.from({ length: width }, (_, i) => cells[i] ?? ''), reason]
      .map((c) => csvCell(c))
      .join(';');
  const lines = [line(apercu.entetes, 'Motif du refus')];
  for (const refused of apercu.refusees) {
    lines.push(line(refused.cellules, `Ligne ${refused.ligne} : ${refused.raisons.join(' ')}`));
  }
  return `\uFEFF${lines.join('\r\n')}`;
}

/** The file name of the refused lines: "module1-lignes-refusees-22-11-2026.csv". */
export function refusedLinesFileName(moduleId: string, todayText: string): string {
  return `${moduleId}-lignes-refusees-${todayText.replaceAll('/', '-')}.csv`;
}

/** The preview in one line: what was read, what will be imported, what is refused. */
export function previewSummary(apercu: CsvImportPreview): string {
  return [
    countText(apercu.lignesLues, 'ligne lue', 'lignes lues'),
    countText(apercu.acceptees.length, 'ligne prête à importer', 'lignes prêtes à importer'),
    countText(apercu.refusees.length, 'ligne refusée', 'lignes refusées'),
  ].join(' · ');
}

/**
 * Saves the accepted lines one after another, as new records; a line whose save fails (or
 * throws) is skipped and counted, the others go on. Answers the records created.
 */
export async function importAccepted<T>(
  lines: readonly AcceptedLine[],
  save: (record: Record<string, unknown>) => Promise<{ ok: true; record: T } | { ok: false }>,
): Promise<{ crees: T[]; echecs: number }> {
  const crees: T[] = [];
  let echecs = 0;
  for (const line of lines) {
    try {
      const saved = await save({ ...line.enregistrement });
      if (saved.ok) crees.push(saved.record);
      else echecs += 1;
    } catch {
      echecs += 1;
    }
  }
  return { crees, echecs };
}
