/** Small text helpers shared by the label computations of the form layout. */

/** Trims the text and upper-cases its first character. */
export function capitalise(text: string): string {
  const t = text.trim();
  return t.charAt(0).toUpperCase() + t.slice(1);
}

/** Collapses every run of blanks into one blank. */
export function collapseBlanks(text: string): string {
  return text.replace(/\s+/g, ' ');
}

const SEPARATORS = ['/', '&', '-', ',', ':', ';', '...', '…'];

const isBlank = (c: string) => /\s/.test(c);

/** Removes a trailing run of separators with the blanks around them. */
function trimTrailingSeparators(text: string): string {
  let kept = text.length;
  let scan = kept;
  for (;;) {
    while (scan > 0 && isBlank(text[scan - 1])) scan -= 1;
    const separator = SEPARATORS.find(
      (sep) => scan >= sep.length && text.startsWith(sep, scan - sep.length),
    );
    if (separator === undefined) break;
    scan -= separator.length;
    while (scan > 0 && isBlank(text[scan - 1])) scan -= 1;
    kept = scan;
  }
  return text.slice(0, kept);
}

const TRAILING_CONNECTOR =
  /\s(?:au|aux|de|du|des|d'|d’|l'|l’|la|le|les|et|ou|en|à|pour|par|sur|avec)$/iu;

/**
 * Removes what a shortened label must not end with: a run of separators ("/", "&", "-",
 * ",", ":", ";", "...", "…") with their blanks, then one connecting word ("de", "et",
 * "d'"...), then collapses and trims the blanks.
 */
export function trimConnectors(text: string): string {
  const withoutSeparators = trimTrailingSeparators(text);
  const withoutConnector = withoutSeparators.replace(TRAILING_CONNECTOR, '');
  return collapseBlanks(withoutConnector).trim();
}

/** True when `word` occurs in `text` as a whole word (letters, digits and "_" join words). */
export function hasWord(text: string, word: string): boolean {
  const escaped = word.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
  return new RegExp(`(?<![\\p{L}\\p{N}_])${escaped}(?![\\p{L}\\p{N}_])`, 'iu').test(text);
}

const UPPER_ACCENTED = 'ÀÂÄÇÉÈÊËÎÏÔÖÙÛÜ';
const NARROW = "il1!.,;:'’|()[]";
const SEMI_NARROW = 'frtj-/';

/** Width of one character in hundredths of an em; the checks run in this order. */
function charWidthHundredths(c: string): number {
  if ('MW@#%'.includes(c)) return 90;
  if ((c >= 'A' && c <= 'Z') || UPPER_ACCENTED.includes(c)) return 66;
  if (c === 'm' || c === 'w') return 76;
  if (NARROW.includes(c) || /\s/.test(c)) return 31;
  if (SEMI_NARROW.includes(c)) return 41;
  return 54;
}

/** Estimated width of a label in em, rounded to two decimals. */
export function estimateWidthEm(text: string): number {
  let hundredths = 0;
  for (const c of text) hundredths += charWidthHundredths(c);
  return hundredths / 100;
}
