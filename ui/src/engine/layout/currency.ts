import { DEVISE_PAR_DEFAUT } from '../amounts';
import { collapseBlanks, trimConnectors } from './text';

/** The church's currency label, "FCFA" when unset or blank. */
export function currencyLabel(devise: string | null | undefined): string {
  const label = typeof devise === 'string' ? devise.trim() : '';
  return label === '' ? DEVISE_PAR_DEFAUT : label;
}

/** A run of blanks, matched from its start so that long runs are scanned once. */
export const BLANK_RUN = String.raw`(?<!\s)\s*`;

/** A currency written between parentheses, "(FCFA)", "(F CFA)", "(XAF)"... */
export const PARENTHESISED_CURRENCY = String.raw`\(\s*(?:F\s?CFA|XAF|XOF|CDF|USD|EUR)\s*\)`;

function escapeRegExp(text: string): string {
  return text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
}

/**
 * Removes every currency mention between parentheses from a label, trims its trailing
 * connectors and, for an amount field, appends " (<currency>)".
 */
export function withCurrencySuffix(label: string, isAmount: boolean, currency: string): string {
  const ownCurrency = new RegExp(String.raw`\(\s*${escapeRegExp(currency)}[^)]*\)`, 'giu');
  const anyCurrency = new RegExp(PARENTHESISED_CURRENCY, 'giu');
  const cleaned = trimConnectors(
    collapseBlanks(label.replace(ownCurrency, '').replace(anyCurrency, '')),
  );
  return isAmount ? `${cleaned} (${currency})` : cleaned;
}
