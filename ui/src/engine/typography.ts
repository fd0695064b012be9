/**
 * French quotation marks around a text, their inner blanks no-break spaces (U+00A0) so that
 * a mark never stands alone at the end or the start of a line: « Téléphone ».
 */
export function guillemets(text: string): string {
  return `«\u00A0${text}\u00A0»`;
}

/**
 * French spacing of a composed text: the blank before ":", ";", "!", "?", "%" and "»" and
 * the blank after "«" become no-break spaces (U+00A0), so that no mark starts a line.
 */
export function frenchSpacing(text: string): string {
  return text.replace(/ ([:;!?%»])/g, '\u00A0$1').replace(/« /g, '«\u00A0');
}
