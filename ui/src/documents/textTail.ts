/**
 * A text cut before its last lines, so that they can go on with what follows: the tail holds
 * about `lines` lines of `perLine` characters and begins at a word (or, with no blank near,
 * inside the word). `null` when the text is short enough to move whole.
 */
export function cutBeforeLastLines(
  text: string,
  perLine: number,
  lines = 2,
): { head: string; tail: string } | null {
  const wanted = Math.max(1, Math.round(perLine * lines));
  if (text.length <= wanted * 2) return null;
  const start = text.length - wanted;
  const before = text.slice(0, start + 1);
  const blank = Math.max(before.lastIndexOf(' '), before.lastIndexOf('\n'));
  const at = blank >= start - perLine && blank > 0 ? blank : start;
  const head = text.slice(0, at).trimEnd();
  const tail = text.slice(at).trimStart();
  return head === '' || tail === '' ? null : { head, tail };
}

/** About how many characters of a face of `fontSize` points fit on `width` points. */
export function charactersPerLine(width: number, fontSize: number): number {
  return Math.max(1, Math.floor(width / (0.5 * fontSize)));
}
