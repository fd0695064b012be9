import { displayDate } from '../platform/clock';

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

/** An ISO instant as "JJ/MM/AAAA à HH:MM" in local time; null when it is not one. */
function instantText(iso: unknown): string | null {
  if (typeof iso !== 'string' || iso === '') return null;
  const d = new Date(iso);
  if (Number.isNaN(d.getTime())) return null;
  const hh = String(d.getHours()).padStart(2, '0');
  const mi = String(d.getMinutes()).padStart(2, '0');
  return `${displayDate(d)} à ${hh}:${mi}`;
}

/**
 * When a record was written, in words a person reads: "Créée le 22/11/2026 à 14:05", then
 * " · modifiée le 24/11/2026 à 09:12" once it has been changed.
 */
export function recordDatesLine(record: Readonly<Record<string, unknown>>): string {
  const created = instantText(record.cree_le);
  const changed = instantText(record.modifie_le);
  const parts: string[] = [];
  if (created) parts.push(`Créée le ${created}`);
  if (changed && record.modifie_le !== record.cree_le)
    parts.push(`${created ? 'modifiée' : 'Modifiée'} le ${changed}`);
  return parts.join(' · ');
}
