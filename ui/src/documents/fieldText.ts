import { formatFieldValue } from '../engine/amounts';
import { currencyLabel, PARENTHESISED_CURRENCY } from '../engine/layout/currency';
import { shortLabel } from '../engine/layout/shortLabels';
import type { FieldDefinition } from '../modules/types';
import type { ChurchSettings } from '../shell/churchSettings';

const CURRENCY_MENTION = new RegExp(String.raw`\s*${PARENTHESISED_CURRENCY}`, 'giu');

/** A field's shortened label as documents show it (values carry the currency themselves). */
export function documentLabel(field: FieldDefinition): string {
  const libelle = typeof field.libelle === 'string' ? field.libelle.trim() : '';
  if (libelle === '') return field.cle;
  const short = shortLabel(field.cle, libelle.replace(CURRENCY_MENTION, '').trim()).trim();
  return short === '' ? libelle : short;
}

/** The church's currency label ("FCFA" when unset). */
export function churchCurrency(structure: ChurchSettings): string {
  return currencyLabel(structure.devise);
}

/** A field's display text in a document. */
export function documentValue(
  field: FieldDefinition,
  value: unknown,
  structure: ChurchSettings,
): string {
  return formatFieldValue(field, value, churchCurrency(structure));
}

/** A value of a key that is no field: its text, empty when absent. */
export function rawText(value: unknown): string {
  return value === null || value === undefined ? '' : String(value);
}
