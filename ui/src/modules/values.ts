import { readNumber } from '../engine/amounts';
import { displayDate, now } from '../platform/clock';
import { nextCode } from './codes';

/** A stored value read as a number (blanks and a decimal comma accepted); anything else 0. */
export function numberOf(value: unknown): number {
  return readNumber(value) ?? 0;
}

/**
 * Automatic code of the field `cle`: the next number of its prefix and the current year
 * among the records given. Without records (a CSV line) it is the empty text, and the
 * record store numbers the record when it saves it.
 */
export function autoCode(
  prefix: string,
  cle: string,
): (held?: readonly Record<string, unknown>[]) => string {
  return (held) =>
    held
      ? nextCode(
          prefix,
          now().getFullYear(),
          held.map((r) => r[cle]),
        )
      : '';
}

/** Today's date as "JJ/MM/AAAA". */
export function today(): string {
  return displayDate(now());
}
