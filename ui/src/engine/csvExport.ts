/**
 * CSV export of a module's listed records: UTF-8 text with a byte-order mark, CR LF between
 * lines, ";" between cells, the field labels as heads and the stored values below them. Texts
 * that a spreadsheet would run as formulas are exported with a leading apostrophe.
 */
import { holdsNumber } from '../modules/fields';
import type { ModuleDefinition } from '../modules/types';
import { now as clockNow } from '../platform/clock';
import { guardFormula } from './csvFormulaGuard';
import { todayText } from './dates';
import { countText } from './plural';
import { readEnteredNumber } from './numberEntry';

export const CSV_TYPE_MIME = 'text/csv;charset=utf-8';

const NEEDS_QUOTES = /[;"\r\n]/;

/** The text of a stored value: numbers in their shortest decimal form, missing as empty. */
function cellText(value: unknown): string {
  if (value === null || value === undefined) return '';
  if (typeof value === 'number') return Number.isFinite(value) ? String(value) : '';
  return String(value);
}

/** What a column holds: texts are guarded against formulas, numbers are not. */
export type CellContent = 'text' | 'number';

/**
 * A text that a spreadsheet could run as a formula gets a leading apostrophe. In a number
 * column only what does not read as a number is guarded, so that "-300" stays a number.
 */
function guarded(value: unknown, text: string, content: CellContent): string {
  if (typeof value === 'number') return text;
  if (content === 'number' && readEnteredNumber(text, 'fractional') !== null) return text;
  return guardFormula(text);
}

/**
 * One cell: guarded against formulas, then enclosed in double quotes (inner quotes doubled)
 * when it holds ; " CR or LF.
 */
export function csvCell(value: unknown, content: CellContent = 'text'): string {
  const text = guarded(value, cellText(value), content);
  return NEEDS_QUOTES.test(text) ? `"${text.replaceAll('"', '""')}"` : text;
}

/** The whole file: heads, then one line per record, every field of the module in order. */
export function csvExportText(
  module: ModuleDefinition,
  records: readonly Record<string, unknown>[],
): string {
  const lines = [module.champs.map((f) => csvCell(f.libelle)).join(';')];
  for (const record of records) {
    lines.push(
      module.champs
        .map((f) => csvCell(record[f.cle], holdsNumber(f) ? 'number' : 'text'))
        .join(';'),
    );
  }
  return `\uFEFF${lines.join('\r\n')}`;
}

/** "module1-22-11-2026.csv": the module id and today's date with dashes. */
export function csvFileName(moduleId: string, now: Date = clockNow()): string {
  return `${moduleId}-${todayText(now).replaceAll('/', '-')}.csv`;
}

/** The information bar after an export: the count and the save's message, or the failure. */
export function csvExportMessage(count: number, save: { ok: boolean; message: string }): string {
  return save.ok
    ? `${countText(count, 'ligne exportée', 'lignes exportées')} en CSV. ${save.message}`
    : save.message;
}
