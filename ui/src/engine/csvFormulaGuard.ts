/**
 * Spreadsheets run a cell that starts with "=", "+", "-", "@", a tab or a carriage return as
 * a formula, so a text such as "=HYPERLINK(…)" typed into a record could act when the export
 * is opened. Such texts leave with a leading apostrophe, which spreadsheets read as "this is
 * text", and the import takes one apostrophe off again. Texts that already start with
 * apostrophes before one of those characters get one more, so that every text comes back
 * exactly as it left.
 */

const FORMULA_START = /^'*[=+\-@\t\r]/;
const GUARDED_START = /^'+[=+\-@\t\r]/;

/** The text as exported: with one more leading apostrophe when a spreadsheet could run it. */
export function guardFormula(text: string): string {
  return FORMULA_START.test(text) ? `'${text}` : text;
}

/** The text as imported: one leading apostrophe removed before a formula's first character. */
export function unguardFormula(text: string): string {
  return GUARDED_START.test(text) ? text.slice(1) : text;
}
