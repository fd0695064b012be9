/**
 * Letters that a person types otherwise than they are stored: ligatures written as two
 * letters ("soeur" for "Sœur"), and signs that look alike (typographic apostrophes, dashes,
 * no-break spaces).
 */
const SIMILAR: ReadonlyArray<[RegExp, string]> = [
  [/œ/g, 'oe'],
  [/æ/g, 'ae'],
  [/ß/g, 'ss'],
  [/ø/g, 'o'],
  [/ł/g, 'l'],
  [/đ/g, 'd'],
  [/[\u2018\u2019\u02BC\u2032`´]/g, "'"],
  [/[\u2010-\u2015\u2212]/g, '-'],
  [/[\u00A0\u202F\u2007\t]/g, ' '],
];

/**
 * The text as a search compares it: compatibility decomposition (ﬁ → fi, ² → 2), accents and
 * other combining marks removed, lower case, ligatures spelt out, look-alike signs made one,
 * blanks collapsed, trimmed. "Sœur Émilie" and "soeur emilie" fold to the same text.
 */
export function foldForSearch(text: string): string {
  let folded = text
    .normalize('NFKD')
    .replace(/[\u0300-\u036f]/g, '')
    .toLowerCase();
  for (const [pattern, replacement] of SIMILAR) folded = folded.replace(pattern, replacement);
  return folded.replace(/ {2,}/g, ' ').trim();
}
