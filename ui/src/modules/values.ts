import { readNumber } from '../engine/amounts';
import { displayDate, now } from '../platform/clock';

/** A stored value read as a number (blanks and a decimal comma accepted); anything else 0. */
export function numberOf(value: unknown): number {
  return readNumber(value) ?? 0;
}

/** Automatic code "<PREFIX>-<year>-<last four digits of the millisecond clock>". */
export function autoCode(prefix: string): () => string {
  return () => {
    const d = now();
    return `${prefix}-${d.getFullYear()}-${String(d.getTime()).slice(-4)}`;
  };
}

/** Today's date as "JJ/MM/AAAA". */
export function today(): string {
  return displayDate(now());
}
