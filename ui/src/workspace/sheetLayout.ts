export interface SheetItem {
  cle: string;
  long: boolean;
}

/**
 * Places the items of a record sheet: long items take the full width, short ones pair two
 * by two in order, and a short item left alone (before a long one, or at the end) takes
 * the full width. Each inner list is one line of the sheet.
 */
export function sheetLines(items: readonly SheetItem[]): SheetItem[][] {
  const lines: SheetItem[][] = [];
  let pending: SheetItem | null = null;
  for (const item of items) {
    if (item.long) {
      if (pending) lines.push([pending]);
      pending = null;
      lines.push([item]);
    } else if (pending) {
      lines.push([pending, item]);
      pending = null;
    } else {
      pending = item;
    }
  }
  if (pending) lines.push([pending]);
  return lines;
}

/** A value is long when its field is multi-line or its text exceeds 26 characters. */
export function isLongValue(type: string, text: string): boolean {
  return type === 'textarea' || text.length > 26;
}
