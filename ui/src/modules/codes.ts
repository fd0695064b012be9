/**
 * Automatic codes "<PREFIX>-<year>-<n>": numbered per prefix and year, one more than the
 * highest number held, written with at least four digits ("REC-2026-0001").
 */

/** The code of number `n`. */
export function formatCode(prefix: string, year: number, n: number): string {
  return `${prefix}-${String(year).padStart(4, '0')}-${String(n).padStart(4, '0')}`;
}

/** The year and number of a code of this prefix, or null for any other text. */
export function codeParts(code: unknown, prefix: string): { year: number; n: number } | null {
  if (typeof code !== 'string' || !code.startsWith(`${prefix}-`)) return null;
  const match = /^(\d{4})-(\d+)$/.exec(code.slice(prefix.length + 1));
  if (!match) return null;
  const n = Number(match[2]);
  return Number.isSafeInteger(n) ? { year: Number(match[1]), n } : null;
}

/** The next code of the prefix and year after every code in `held`. */
export function nextCode(prefix: string, year: number, held: Iterable<unknown>): string {
  let highest = 0;
  for (const code of held) {
    const parts = codeParts(code, prefix);
    if (parts && parts.year === year && parts.n > highest) highest = parts.n;
  }
  return formatCode(prefix, year, highest + 1);
}
