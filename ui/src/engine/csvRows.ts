/**
 * Reading CSV text into rows of cells. A double quote at the start of a cell opens a quoted
 * stretch in which the separator and line breaks are kept and two double quotes stand for
 * one; a double quote anywhere else is an ordinary character. Every cell is trimmed; blank
 * lines are dropped. Never throws.
 */

export type CsvSeparator = ';' | ',';

const BYTE_ORDER_MARK = '\uFEFF';

export function withoutByteOrderMark(text: string): string {
  return text.startsWith(BYTE_ORDER_MARK) ? text.slice(1) : text;
}

/** ";" when the first non-blank line holds one, "," otherwise. */
export function guessSeparator(text: string): CsvSeparator {
  const firstLine = text.split(/\r?\n/).find((line) => line.trim() !== '') ?? '';
  return firstLine.includes(';') ? ';' : ',';
}

type QuotedBreaks = 'keep' | 'endRow';

/**
 * Walks the text once. With `keep`, a line break inside a quoted stretch belongs to the cell
 * (a multi-line observation); with `endRow`, every line break ends the row, which is how a
 * quote that is never closed is read. The index where an unclosed quoted row started is
 * returned so that the caller can read the rest line by line.
 */
/** One row of cells and the line of the file where it starts (the first line is 1). */
export interface CsvRow {
  ligne: number;
  cellules: string[];
}

function walk(
  text: string,
  separator: CsvSeparator,
  quotedBreaks: QuotedBreaks,
  firstLine = 1,
): { rows: CsvRow[]; unclosedFrom: number | null; unclosedLine: number } {
  const rows: CsvRow[] = [];
  let cells: string[] = [];
  let cell = '';
  let inQuotes = false;
  let cellWasQuoted = false;
  let rowHasContent = false;
  let rowStart = 0;
  let line = firstLine;
  let rowLine = firstLine;

  const endRow = (nextRowStart: number) => {
    cells.push(cell.trim());
    if (rowHasContent) rows.push({ ligne: rowLine, cellules: cells });
    cells = [];
    cell = '';
    inQuotes = false;
    cellWasQuoted = false;
    rowHasContent = false;
    rowStart = nextRowStart;
    rowLine = line;
  };

  for (let i = 0; i < text.length; i += 1) {
    const ch = text[i];
    const lineBreak = ch === '\n' || (ch === '\r' && text[i + 1] === '\n');
    if (lineBreak && (!inQuotes || quotedBreaks === 'endRow')) {
      if (ch === '\r') i += 1;
      line += 1;
      endRow(i + 1);
      continue;
    }
    // A line break kept inside a quoted cell: the file's next line.
    if (ch === '\n') line += 1;
    if (ch.trim() !== '') rowHasContent = true;
    if (inQuotes) {
      if (ch === '"' && text[i + 1] === '"') {
        cell += '"';
        i += 1;
      } else if (ch === '"') {
        inQuotes = false;
      } else {
        cell += ch;
      }
    } else if (ch === '"' && cell.trim() === '' && !cellWasQuoted) {
      // Only a quote that starts a cell opens a quoted stretch; elsewhere it is a character
      // of the cell, as in an inch mark typed by hand: Enceinte 15" noire.
      inQuotes = true;
      cellWasQuoted = true;
      cell = '';
    } else if (ch === separator) {
      cells.push(cell.trim());
      cell = '';
      cellWasQuoted = false;
    } else {
      cell += ch;
    }
  }
  if (inQuotes && quotedBreaks === 'keep') {
    return { rows, unclosedFrom: rowStart, unclosedLine: rowLine };
  }
  endRow(text.length);
  return { rows, unclosedFrom: null, unclosedLine: line };
}

/**
 * The non-blank rows of a CSV text (byte-order mark already removed), lines ending in LF or
 * CR LF. A quoted stretch that is never closed does not swallow the rest of the file: from its
 * row on, each line is read on its own.
 */
export function readCsvRows(text: string, separator: CsvSeparator): string[][] {
  return readCsvRowsWithLines(text, separator).map((row) => row.cellules);
}

/** The non-blank rows of a CSV text, each with the line of the file where it starts. */
export function readCsvRowsWithLines(text: string, separator: CsvSeparator): CsvRow[] {
  const first = walk(text, separator, 'keep');
  if (first.unclosedFrom === null) return first.rows;
  const rest = walk(text.slice(first.unclosedFrom), separator, 'endRow', first.unclosedLine);
  return [...first.rows, ...rest.rows];
}
