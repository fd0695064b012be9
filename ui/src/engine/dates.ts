/**
 * Date entry: every date a user types or reads is a "JJ/MM/AAAA" text. These functions
 * mask what is typed, check it (with the exact French messages) and convert to and from
 * ISO "AAAA-MM-JJ". None of them throws on user input.
 */
import { displayDate, now as clockNow } from '../platform/clock';

/** Result of a date check: valid (with the ISO form for a full date) or an error message. */
export type DateCheck = { valide: true; iso?: string } | { valide: false; erreur: string };

export const MESSAGE_FORMAT_DATE = 'Format attendu : JJ/MM/AAAA (ex. 20/11/2026).';
export const MESSAGE_MOIS = 'Le mois doit être compris entre 01 et 12.';
export const MESSAGE_ANNEE = "L'année doit être comprise entre 1900 et 2100.";
export const MESSAGE_JOUR = 'Le jour doit être compris entre 01 et 31.';
export const MESSAGE_DATE_OBLIGATOIRE = 'La date est obligatoire (format JJ/MM/AAAA).';

export function messageDateInexistante(text: string): string {
  return `La date ${text} n'existe pas dans le calendrier.`;
}

export const PREMIERE_ANNEE_SAISIE = 1900;
export const DERNIERE_ANNEE_SAISIE = 2100;

const DISPLAY_DATE = /^(\d{2})\/(\d{2})\/(\d{4})$/;
const ISO_DATE_START = /^(\d{4})-(\d{2})-(\d{2})/;

/** Number of days of a month (1 to 12) of a year, Gregorian calendar. */
export function daysInMonth(year: number, month: number): number {
  return new Date(Date.UTC(year, month, 0)).getUTCDate();
}

/** Full check of a display date; the ISO form comes with a valid result. */
export function validateDate(text: string): DateCheck {
  const trimmed = text.trim();
  const parts = DISPLAY_DATE.exec(trimmed);
  if (!parts) return { valide: false, erreur: MESSAGE_FORMAT_DATE };
  const [, dayText, monthText, yearText] = parts;
  const day = Number(dayText);
  const month = Number(monthText);
  const year = Number(yearText);
  if (month < 1 || month > 12) return { valide: false, erreur: MESSAGE_MOIS };
  if (year < PREMIERE_ANNEE_SAISIE || year > DERNIERE_ANNEE_SAISIE) {
    return { valide: false, erreur: MESSAGE_ANNEE };
  }
  // Build the calendar date and read it back: day 00 or a day past the month's end
  // lands in another month.
  const built = new Date(Date.UTC(year, month - 1, day));
  if (
    built.getUTCFullYear() !== year ||
    built.getUTCMonth() !== month - 1 ||
    built.getUTCDate() !== day
  ) {
    return { valide: false, erreur: messageDateInexistante(trimmed) };
  }
  return { valide: true, iso: `${yearText}-${monthText}-${dayText}` };
}

/** "AAAA-MM-JJ..." becomes "JJ/MM/AAAA" (the rest is dropped); any other text is returned as is. */
export function isoToDisplayDate(text: string): string {
  const parts = ISO_DATE_START.exec(text);
  if (!parts) return text;
  const [, year, month, day] = parts;
  return `${day}/${month}/${year}`;
}

/**
 * The key a list sorts date columns by: a display date rewritten as "AAAA-MM-JJ"; any other
 * text as it is.
 */
export function dateSortKey(text: string): string {
  const parts = DISPLAY_DATE.exec(text.trim());
  if (!parts) return text;
  const [, day, month, year] = parts;
  return `${year}-${month}-${day}`;
}

/** The display date of `now` in the device's local time zone. */
export function todayText(now: Date = clockNow()): string {
  return displayDate(now);
}

/** The display text for what the user typed: digits only, slashes put back in place. */
export function maskDateInput(raw: string): string {
  const trimmed = raw.trim();
  if (ISO_DATE_START.test(trimmed)) return isoToDisplayDate(trimmed);
  const digits = raw.replace(/\D/g, '').slice(0, 8);
  if (digits.length <= 2) return digits;
  if (digits.length <= 4) return `${digits.slice(0, 2)}/${digits.slice(2)}`;
  return `${digits.slice(0, 2)}/${digits.slice(2, 4)}/${digits.slice(4)}`;
}

/** Check of a possibly incomplete entry, run at every keystroke. */
export function checkDateWhileTyping(text: string, required: boolean): DateCheck {
  const trimmed = text.trim();
  if (trimmed === '') {
    return required ? { valide: false, erreur: MESSAGE_DATE_OBLIGATOIRE } : { valide: true };
  }
  const digits = trimmed.replace(/\D/g, '');
  if (digits.length >= 2) {
    const day = Number(digits.slice(0, 2));
    if (day < 1 || day > 31) return { valide: false, erreur: MESSAGE_JOUR };
  }
  if (digits.length >= 4) {
    const month = Number(digits.slice(2, 4));
    if (month < 1 || month > 12) return { valide: false, erreur: MESSAGE_MOIS };
  }
  if (trimmed.length === 10) {
    const full = validateDate(trimmed);
    return full.valide ? { valide: true } : full;
  }
  return { valide: true };
}

/** A character range of the display text, end excluded. */
export interface TextRange {
  debut: number;
  fin: number;
}

/** The day (0–2), month (3–5) or year (6–10) range that holds a caret position. */
export function segmentForCaret(position: number): TextRange {
  if (position <= 2) return { debut: 0, fin: 2 };
  if (position <= 5) return { debut: 3, fin: 5 };
  return { debut: 6, fin: 10 };
}

/**
 * A digit typed into a complete "JJ/MM/AAAA" without a selection: it takes the place of the
 * digit at the caret (stepping over "/"), as one corrects a date on paper, and the caret moves
 * past it. Null when the text is not a complete date or the caret is at its end.
 */
export function typeOverDate(
  text: string,
  caret: number,
  digit: string,
): { texte: string; curseur: number } | null {
  if (!/^\d{2}\/\d{2}\/\d{4}$/.test(text) || !/^\d$/.test(digit)) return null;
  let at = caret;
  if (text[at] === '/') at += 1;
  if (at < 0 || at >= text.length) return null;
  const texte = `${text.slice(0, at)}${digit}${text.slice(at + 1)}`;
  let curseur = at + 1;
  if (texte[curseur] === '/') curseur += 1;
  return { texte, curseur };
}
