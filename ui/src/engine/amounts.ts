/**
 * Amounts and numbers on screen: whole units of the church's currency grouped by thousands
 * with a no-break space, the display form of every field value, and the text of numeric
 * inputs.
 * Nothing here throws: unreadable numbers show as 0 in amount fields and as their text
 * elsewhere.
 */
import type { FieldDefinition, FieldType } from '../modules/types';
import { readEnteredNumber } from './numberEntry';

export const DEVISE_PAR_DEFAUT = 'FCFA';
/**
 * The blank inside displayed numbers and between a number and its unit: a no-break space
 * (U+00A0), so that "1 865 000 FCFA" never breaks over two lines. The narrow no-break space
 * (U+202F) would suit French too, but the documents' embedded font has no glyph for it.
 */
export const NO_BREAK_SPACE = '\u00A0';
export const VALEUR_VIDE = '—';

/** Normal blank, no-break space U+00A0 and narrow no-break space U+202F (and other spaces). */
const BLANKS = /[\s\u00A0\u202F]/g;
const DECIMAL_TEXT = /^[+-]?(\d+(\.\d*)?|\.\d+)([eE][+-]?\d+)?$/;

/**
 * A text read as a number after the cleaning every numeric entry gets: blanks removed and the
 * first "," taken as the decimal point. `null` when it does not read as a finite number
 * ("1.500,00", "abc", the empty text).
 */
export function readNumber(value: unknown): number | null {
  if (typeof value === 'number') return Number.isFinite(value) ? value : null;
  if (value === null || value === undefined) return null;
  const cleaned = String(value).replace(BLANKS, '').replace(',', '.');
  if (!DECIMAL_TEXT.test(cleaned)) return null;
  const n = Number(cleaned);
  return Number.isFinite(n) ? n : null;
}

/** Digits of a whole number grouped by three from the right, sign first. */
export function groupThousands(whole: number, blank: string = NO_BREAK_SPACE): string {
  const negative = whole < 0;
  const digits = BigInt(Math.abs(whole)).toString();
  const grouped = digits.replace(/\B(?=(\d{3})+(?!\d))/g, blank);
  return negative ? `-${grouped}` : grouped;
}

/** An amount rounded to the whole unit, halves up (2.5 → 3, −2.5 → −2); 0 when unreadable. */
export function roundAmount(value: unknown): number {
  const n = Math.round(readNumber(value) ?? 0);
  return n === 0 ? 0 : n;
}

/** "1 500 FCFA": the rounded amount grouped by thousands, then the currency label. */
export function formatAmount(value: unknown, currency: string = DEVISE_PAR_DEFAUT): string {
  return `${groupThousands(roundAmount(value))}${NO_BREAK_SPACE}${currency}`;
}

const NOT_AMOUNT_KEYS = [
  'pct',
  'pourcent',
  'taux',
  'nb_',
  'nombre_',
  'quantite',
  'qte',
  'duree',
  'mois',
  'jour',
  'heure',
  'age',
  'note',
  'score',
  'km',
  'kilometr',
  'annee',
];

const AMOUNT_KEYS = [
  'montant',
  'solde',
  'total',
  'verse',
  'attendu',
  'arriere',
  'avance',
  'cout',
  'prix',
  'valeur',
  'recette',
  'charge',
  'benefice',
  'marge',
  'reste',
  'acompte',
  'tarif',
  'frais',
  'cotisation',
  'offrande',
  'dime',
  'loyer',
  'salaire',
  'caution',
  'plafond',
  'contrib',
  'part_proprietaire',
  'part_conducteur',
  'part_chauffeur',
  'part_controleur',
  'penalite',
  'amende',
];

function containsAny(text: string, parts: readonly string[]): boolean {
  return parts.some((part) => text.includes(part));
}

/** Whether a field holds money: every "montant" field, and numeric fields named like money. */
export function isAmountField(key: string, type: FieldType | string): boolean {
  if (type === 'montant') return true;
  const k = key.toLowerCase();
  if (containsAny(k, NOT_AMOUNT_KEYS)) return false;
  if (type === 'calcule' || type === 'entier' || type === 'decimal') {
    return containsAny(k, AMOUNT_KEYS);
  }
  return false;
}

const frenchFormats = new Map<number, Intl.NumberFormat>();

/** French number formatting with the given blank between groups and a decimal comma. */
export function formatFrench(
  value: number,
  maximumFractionDigits: number,
  blank: string = NO_BREAK_SPACE,
): string {
  let format = frenchFormats.get(maximumFractionDigits);
  if (!format) {
    format = new Intl.NumberFormat('fr-FR', { maximumFractionDigits });
    frenchFormats.set(maximumFractionDigits, format);
  }
  return format.format(value).replace(/[\u00A0\u202F]/g, blank);
}

/** Words of a key or label: lower-case runs of letters and digits ("distance_km" → distance, km). */
function wordsOf(text: string): string[] {
  return text.toLowerCase().split(/[^\p{L}\p{N}]+/u);
}

function isKilometreField(key: string, label: string): boolean {
  const k = key.toLowerCase();
  const l = label.toLowerCase();
  const named =
    k.includes('kilometr') ||
    l.includes('kilometr') ||
    wordsOf(k).includes('km') ||
    wordsOf(l).includes('km');
  return named && !containsAny(k, ['tarif', 'prix', 'cout', 'montant']);
}

function isPercentageField(field: FieldDefinition): boolean {
  if (field.type !== 'decimal' && field.type !== 'entier') return false;
  const k = field.cle.toLowerCase();
  if (k.includes('montant')) return false;
  const label = field.libelle.trim().toLowerCase();
  return (
    k.includes('_pct') ||
    label.includes('_pct') ||
    wordsOf(k).includes('pct') ||
    wordsOf(label).includes('pct') ||
    k.includes('pourcent') ||
    label.includes('pourcent') ||
    label.startsWith('%') ||
    label.endsWith('(%)') ||
    label.endsWith('()')
  );
}

/** The display value of a field, used by lists, sheets, documents and recaps. */
export function formatFieldValue(
  field: FieldDefinition,
  value: unknown,
  currency: string = DEVISE_PAR_DEFAUT,
): string {
  if (isAmountField(field.cle, field.type)) return formatAmount(value, currency);
  const text = value === null || value === undefined ? '' : String(value);
  if (text.trim() === '') return VALEUR_VIDE;
  const n = readNumber(value);
  if (n !== null) {
    if (isKilometreField(field.cle, field.libelle)) {
      return `${groupThousands(Math.round(n))}${NO_BREAK_SPACE}km`;
    }
    if (isPercentageField(field)) return `${formatFrench(n, 2)}${NO_BREAK_SPACE}%`;
    if (field.type === 'entier') return formatFrench(n, 0);
    if (field.type === 'decimal') return formatFrench(n, 2);
  }
  return text.trim();
}

/**
 * The text shown in a numeric input: as typed while focused, grouped otherwise. An input
 * never wraps, and its text is edited and copied: it keeps normal blanks.
 */
export function formatNumberInput(value: unknown, type: FieldType, focused: boolean): string {
  if (value === null || value === undefined || value === '') return '';
  const text = String(value);
  if (focused) return text;
  const n = readNumber(value);
  if (n === null) return text;
  if (type === 'decimal') return formatFrench(n, 4, ' ');
  const whole = Math.trunc(n);
  return groupThousands(whole === 0 ? 0 : whole, ' ');
}

/**
 * The value a numeric input stores at each keystroke: the number typed, or the empty text
 * while nothing readable has been typed ("", "-", "1-2"). Letters and other signs are dropped
 * ("12a5" stores 125); separators are read as `readEnteredNumber` reads them, so that
 * "1.500" and "1 500" store 1500 and, in an amount or a count, "1500,50" stores 1501.
 */
export function parseNumberInput(text: string, allowDecimals: boolean): number | '' {
  const kept = String(text).replace(/[^\d.,-]/g, '');
  return readEnteredNumber(kept, allowDecimals ? 'fractional' : 'whole') ?? '';
}
