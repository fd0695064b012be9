/**
 * French quotation marks around a text, their inner blanks no-break spaces (U+00A0) so that
 * a mark never stands alone at the end or the start of a line: « Téléphone ».
 */
export function guillemets(text: string): string {
  return `«\u00A0${text}\u00A0»`;
}
