/**
 * The calendar popover of date fields, as pure functions: vocabulary, the years it offers,
 * the month it opens on and the cells of its day grid. Weeks start on Monday.
 */
import { now as clockNow } from '../platform/clock';
import { daysInMonth, todayText, validateDate } from './dates';

export const NOMS_MOIS = [
  'Janvier',
  'Février',
  'Mars',
  'Avril',
  'Mai',
  'Juin',
  'Juillet',
  'Août',
  'Septembre',
  'Octobre',
  'Novembre',
  'Décembre',
] as const;

export const JOURS_SEMAINE = ['Lu', 'Ma', 'Me', 'Je', 'Ve', 'Sa', 'Di'] as const;

export const PREMIERE_ANNEE_CALENDRIER = 1920;
export const DERNIERE_ANNEE_CALENDRIER = 2050;

/** A month shown by the calendar; `mois` runs from 1 to 12. */
export interface CalendarMonth {
  annee: number;
  mois: number;
}

/** The selectable years, 1920 to 2050 inclusive. */
export function calendarYears(): number[] {
  const years: number[] = [];
  for (let y = PREMIERE_ANNEE_CALENDRIER; y <= DERNIERE_ANNEE_CALENDRIER; y += 1) years.push(y);
  return years;
}

/** A year kept inside the range the calendar can show. */
export function clampCalendarYear(year: number): number {
  return Math.min(DERNIERE_ANNEE_CALENDRIER, Math.max(PREMIERE_ANNEE_CALENDRIER, year));
}

/** The year after "-10a" (delta −10) or "+10a" (delta +10), never leaving 1920–2050. */
export function shiftCalendarYear(year: number, delta: number): number {
  return clampCalendarYear(year + delta);
}

/**
 * The month the calendar opens on: the field's date when it is valid, otherwise today's.
 * A valid date outside 1920–2050 (typing accepts 1900–2100) opens on the nearest year the
 * calendar offers.
 */
export function openingMonth(value: string, now: Date = clockNow()): CalendarMonth {
  const check = validateDate(value);
  const source = check.valide ? value.trim() : todayText(now);
  const [, month, year] = source.split('/').map(Number);
  return { annee: clampCalendarYear(year), mois: month };
}

/** Empty cells before day 1: (weekday of the first + 6) mod 7, Monday giving 0. */
export function leadingBlankCells(year: number, month: number): number {
  const weekday = new Date(Date.UTC(year, month - 1, 1)).getUTCDay(); // Sunday = 0
  return (weekday + 6) % 7;
}

/** The day grid: `null` for each leading empty cell, then the days 1 to the month's length. */
export function calendarCells(year: number, month: number): (number | null)[] {
  const cells: (number | null)[] = Array.from(
    { length: leadingBlankCells(year, month) },
    () => null,
  );
  for (let day = 1; day <= daysInMonth(year, month); day += 1) cells.push(day);
  return cells;
}

/** The display date written when a day of the grid is chosen. */
export function chosenDayText(year: number, month: number, day: number): string {
  return `${String(day).padStart(2, '0')}/${String(month).padStart(2, '0')}/${year}`;
}

/** The day of the shown month marked "actif": the field's valid date when it falls in it. */
export function activeDay(value: string, shown: CalendarMonth): number | null {
  const check = validateDate(value);
  if (!check.valide) return null;
  const [day, month, year] = value.trim().split('/').map(Number);
  return year === shown.annee && month === shown.mois ? day : null;
}
