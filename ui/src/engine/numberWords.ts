/**
 * Amounts written in French words, as record sheets of financial records carry them:
 * "Quarante-cinq mille francs CFA".
 */
import { roundAmount } from './amounts';

const UNITS = [
  'zéro',
  'un',
  'deux',
  'trois',
  'quatre',
  'cinq',
  'six',
  'sept',
  'huit',
  'neuf',
  'dix',
  'onze',
  'douze',
  'treize',
  'quatorze',
  'quinze',
  'seize',
  'dix-sept',
  'dix-huit',
  'dix-neuf',
];

const TENS = [
  '',
  'dix',
  'vingt',
  'trente',
  'quarante',
  'cinquante',
  'soixante',
  'soixante',
  'quatre-vingt',
  'quatre-vingt',
];

/**
 * "Final" is the form of a number that ends the amount or comes before "million(s)" or
 * "milliard(s)" (quatre-vingts, deux cents); "beforeMille" is the form before "mille", where
 * "vingt" and "cent" never take an "s".
 */
type WordForm = 'final' | 'beforeMille';

function below100(n: number, form: WordForm): string {
  if (n < 20) return UNITS[n];
  const tens = Math.floor(n / 10);
  const unit = n % 10;
  if (tens === 7 || tens === 9) {
    if (n === 71) return 'soixante et onze';
    return `${TENS[tens]}-${UNITS[10 + unit]}`;
  }
  if (tens === 8) {
    if (unit === 0) return form === 'final' ? 'quatre-vingts' : 'quatre-vingt';
    return `quatre-vingt-${UNITS[unit]}`;
  }
  if (unit === 0) return TENS[tens];
  if (unit === 1) return `${TENS[tens]} et un`;
  return `${TENS[tens]}-${UNITS[unit]}`;
}

function below1000(n: number, form: WordForm): string {
  if (n < 100) return below100(n, form);
  const hundreds = Math.floor(n / 100);
  const rest = n % 100;
  let words = hundreds === 1 ? 'cent' : `${UNITS[hundreds]} cent`;
  if (hundreds > 1 && rest === 0 && form === 'final') words += 's';
  return rest > 0 ? `${words} ${below100(rest, form)}` : words;
}

/** Words of a positive whole number below one milliard (10^9). */
function belowMilliard(n: number): string[] {
  const millions = Math.floor(n / 1_000_000);
  const thousands = Math.floor(n / 1000) % 1000;
  const rest = n % 1000;
  const parts: string[] = [];
  if (millions > 0) {
    parts.push(`${below1000(millions, 'final')} million${millions > 1 ? 's' : ''}`);
  }
  if (thousands > 0) {
    parts.push(thousands === 1 ? 'mille' : `${below1000(thousands, 'beforeMille')} mille`);
  }
  if (rest > 0) parts.push(below1000(rest, 'final'));
  return parts;
}

/**
 * Words of a positive whole number. The milliards part (÷ 10^9) is written with the same
 * rules, applied again to the number of milliards, so that amounts of 10^12 and more read as
 * French does: 10^12 "mille milliards", 2 500 × 10^9 "deux mille cinq cents milliards". When
 * that number of milliards ends in million(s) or milliard(s), "de" joins them, as in
 * "un million de milliards" (10^15).
 */
function positiveWords(n: number): string {
  const milliards = Math.floor(n / 1_000_000_000);
  const parts: string[] = [];
  if (milliards > 0) {
    const count = positiveWords(milliards);
    const joiner = milliards >= 1_000_000 && milliards % 1_000_000 === 0 ? ' de' : '';
    parts.push(`${count}${joiner} milliard${milliards > 1 ? 's' : ''}`);
  }
  parts.push(...belowMilliard(n % 1_000_000_000));
  return parts.join(' ');
}

/** French words of the integer part of a number: 80 "quatre-vingts", −2 "moins deux". */
export function numberInWords(n: number): string {
  const whole = Number.isFinite(n) ? Math.trunc(Math.abs(n)) : 0;
  if (whole === 0) return UNITS[0];
  const words = positiveWords(whole);
  return n < 0 ? `moins ${words}` : words;
}

interface CurrencyName {
  singulier: string;
  pluriel: string;
}

const CURRENCY_NAMES: Record<string, CurrencyName> = {
  CDF: { singulier: 'franc congolais', pluriel: 'francs congolais' },
  EUR: { singulier: 'euro', pluriel: 'euros' },
  '€': { singulier: 'euro', pluriel: 'euros' },
  USD: { singulier: 'dollar américain', pluriel: 'dollars américains' },
  $: { singulier: 'dollar américain', pluriel: 'dollars américains' },
};

const FRANC_CFA: CurrencyName = { singulier: 'franc CFA', pluriel: 'francs CFA' };

/** The currency's name in words, by its label (upper-cased, trimmed); francs CFA otherwise. */
export function currencyName(currency: string): CurrencyName {
  const label = currency.trim().toUpperCase();
  return Object.hasOwn(CURRENCY_NAMES, label) ? CURRENCY_NAMES[label] : FRANC_CFA;
}

/**
 * The words between the number and the currency: French says "un million de francs", "deux
 * milliards d'euros" when the amount ends in million(s) or milliard(s), but "un million cinq
 * cent mille francs".
 */
function joinerBeforeCurrency(n: number, currencyWords: string): string {
  if (n === 0 || Math.abs(n) % 1_000_000 !== 0) return ' ';
  return /^[aeiouyéèêh]/i.test(currencyWords) ? " d'" : ' de ';
}

/** "Quarante-cinq mille francs CFA": the rounded amount in words and the currency's name. */
export function amountInWords(amount: unknown, currency: string = 'FCFA'): string {
  const n = roundAmount(amount);
  const name = currencyName(currency);
  const currencyWords = Math.abs(n) > 1 ? name.pluriel : name.singulier;
  const text = `${numberInWords(n)}${joinerBeforeCurrency(n, currencyWords)}${currencyWords}`;
  return text.charAt(0).toUpperCase() + text.slice(1);
}
