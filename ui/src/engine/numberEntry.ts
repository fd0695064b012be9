/**
 * Numbers as people type them in forms and spreadsheets: "1 500", "1.500", "1500,50",
 * "1.500,50", "1,500,000". Blanks always group thousands. A comma is the French decimal
 * mark when it appears once; a dot is one when it appears once and cannot be a thousands
 * dot ("1.5", "1.50", "1234.5", but "1.500" is fifteen hundred). A separator that appears
 * several times groups thousands; when both appear, the last one is the decimal mark. Whole
 * numbers (amounts, counts) are rounded to the unit as amounts are displayed: halves up.
 */

/** Whether the number keeps its fraction ("decimal" fields) or is rounded to the unit. */
export type NumberKind = 'whole' | 'fractional';

/** Normal blank, no-break space U+00A0, narrow no-break space U+202F and other spaces. */
const BLANKS = /[\s\u00A0\u202F]/g;
const SIGNED_BODY = /^([+-]?)([\d.,]*)$/;
const EXPONENT_FORM = /^[+-]?\d+(\.\d+)?[eE][+-]?\d+$/;
/** A thousands dot: one to three digits before it (not starting with 0), exactly three after. */
const THOUSANDS_DOT = /^[1-9]\d{0,2}\.\d{3}$/;
const FIRST_GROUP = /^[1-9]\d{0,2}$/;
const LATER_GROUP = /^\d{3}$/;

function count(text: string, ch: string): number {
  return text.split(ch).length - 1;
}

/** The decimal mark of a body of digits and separators, `null` when it has none. */
function decimalMark(body: string, kind: NumberKind): ',' | '.' | null | 'unreadable' {
  const commas = count(body, ',');
  const dots = count(body, '.');
  if (commas > 0 && dots > 0) {
    const mark = body.lastIndexOf(',') > body.lastIndexOf('.') ? ',' : '.';
    return (mark === ',' ? commas : dots) === 1 ? mark : 'unreadable';
  }
  if (commas === 1) return ',';
  if (dots === 1) return kind === 'fractional' || !THOUSANDS_DOT.test(body) ? '.' : null;
  return null;
}

/** The digits of an integer part whose groups are separated by "," or "."; `null` if misgrouped. */
function groupedDigits(part: string): string | null {
  const groups = part.split(/[.,]/);
  if (groups.length === 1) return part;
  const [first, ...later] = groups;
  if (!FIRST_GROUP.test(first) || !later.every((g) => LATER_GROUP.test(g))) return null;
  return groups.join('');
}

/**
 * The number an entered text stands for, or `null` when it is not one. Only blanks, one
 * leading sign, digits, "," and "." are allowed; a trailing separator waits for its digits
 * ("1500," while the decimals are being typed, "1.500." on the way to "1.500.000").
 */
export function readEnteredNumber(text: string, kind: NumberKind): number | null {
  const compact = String(text).replace(BLANKS, '');
  let n: number;
  if (EXPONENT_FORM.test(compact)) {
    n = Number(compact);
  } else {
    const match = SIGNED_BODY.exec(compact);
    if (!match) return null;
    const sign = match[1] === '-' ? -1 : 1;
    const body = match[2];
    if (!/\d/.test(body)) return null;
    const mark = decimalMark(body, kind);
    if (mark === 'unreadable') return null;
    const at = mark === null ? body.length - (/[.,]$/.test(body) ? 1 : 0) : body.lastIndexOf(mark);
    const whole = groupedDigits(body.slice(0, at));
    if (whole === null) return null;
    const fraction = body.slice(at + 1);
    n = sign * Number(`${whole || '0'}.${fraction || '0'}`);
  }
  if (!Number.isFinite(n)) return null;
  const result = kind === 'whole' ? Math.round(n) : n;
  return result === 0 ? 0 : result;
}
