import { describe, expect, it } from 'vitest';
import {
  activeDay,
  calendarCells,
  calendarYears,
  chosenDayText,
  JOURS_SEMAINE,
  leadingBlankCells,
  NOMS_MOIS,
  openingMonth,
  shiftCalendarYear,
} from './calendar';

describe('calendar vocabulary and years', () => {
  it('names the months and weekday heads from Monday', () => {
    expect(NOMS_MOIS).toHaveLength(12);
    expect([NOMS_MOIS[1], NOMS_MOIS[7], NOMS_MOIS[11]]).toEqual(['Février', 'Août', 'Décembre']);
    expect(JOURS_SEMAINE.join(' ')).toBe('Lu Ma Me Je Ve Sa Di');
  });

  it('offers 1920 to 2050 inclusive', () => {
    const years = calendarYears();
    expect(years[0]).toBe(1920);
    expect(years.at(-1)).toBe(2050);
    expect(years).toHaveLength(131);
  });

  it.each([
    [2000, -10, 1990],
    [1925, -10, 1920],
    [2045, 10, 2050],
    [2050, 10, 2050],
  ])('%i shifted by %i gives %i', (year, delta, expected) => {
    expect(shiftCalendarYear(year, delta)).toBe(expected);
  });
});

describe('day grid', () => {
  it.each([
    // 1 June 2026 is a Monday, 1 November 2026 a Sunday, 1 January 2026 a Thursday.
    [2026, 6, 0, 30],
    [2026, 11, 6, 30],
    [2026, 1, 3, 31],
    [2028, 2, 1, 29],
    [2027, 2, 0, 28],
  ])('%i-%i: %i empty cells then %i days', (year, month, blanks, days) => {
    expect(leadingBlankCells(year, month)).toBe(blanks);
    const cells = calendarCells(year, month);
    expect(cells.slice(0, blanks).every((c) => c === null)).toBe(true);
    expect(cells.slice(blanks)).toEqual(Array.from({ length: days }, (_, i) => i + 1));
  });

  it('writes a chosen day zero-padded', () => {
    expect(chosenDayText(2026, 3, 7)).toBe('07/03/2026');
  });
});

describe('opening month and active day', () => {
  const now = new Date(2026, 10, 22, 12);

  it.each([
    ['15/03/1990', { annee: 1990, mois: 3 }],
    [' 15/03/1990 ', { annee: 1990, mois: 3 }],
    ['', { annee: 2026, mois: 11 }],
    ['31/04/2026', { annee: 2026, mois: 11 }],
    ['15/03/1905', { annee: 1920, mois: 3 }],
    ['15/03/2099', { annee: 2050, mois: 3 }],
  ])('%j opens on %j', (value, expected) => {
    expect(openingMonth(value, now)).toEqual(expected);
  });

  it.each([
    ['15/03/1990', { annee: 1990, mois: 3 }, 15],
    ['15/03/1990', { annee: 1990, mois: 4 }, null],
    ['15/03/1990', { annee: 1991, mois: 3 }, null],
    ['31/04/1990', { annee: 1990, mois: 4 }, null],
  ])('%j in %j marks %s', (value, shown, expected) => {
    expect(activeDay(value, shown)).toBe(expected);
  });
});
