import { codeParts, nextCode } from '../modules/codes';

export interface CodeDecision {
  /** The code the record is stored with. */
  code: unknown;
  /** Set when the code the record arrived with was already held and was replaced. */
  renumerote?: { ancien: string; nouveau: string };
}

const asText = (value: unknown) => (value == null ? '' : String(value));

/**
 * The automatic code of a record being saved, among the codes `held` by the other records of
 * its table (same mode). An empty code takes the next number of the prefix and `year`. A code
 * that arrives new or changed and is already held takes the next free number (of its own
 * year when it is a numbered code of this prefix). Any other code, an existing duplicate
 * included, is kept.
 */
export function settleCode(
  prefix: string,
  incoming: unknown,
  previous: unknown,
  held: () => readonly unknown[],
  year: number,
): CodeDecision {
  const text = asText(incoming);
  if (text.trim() === '') return { code: nextCode(prefix, year, held()) };
  const changed = previous === undefined || asText(previous) !== text;
  if (!changed) return { code: incoming };
  const codes = held();
  if (!codes.some((c) => asText(c) === text)) return { code: incoming };
  const nouveau = nextCode(prefix, codeParts(text, prefix)?.year ?? year, codes);
  return { code: nouveau, renumerote: { ancien: text, nouveau } };
}
