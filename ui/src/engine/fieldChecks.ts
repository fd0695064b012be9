import type { FieldDefinition } from '../modules/types';
import { readNumber } from './amounts';
import { validateDate } from './dates';
import { guillemets } from './typography';

export const isBlank = (v: unknown) => v === null || v === undefined || String(v).trim() === '';

/**
 * The first failing check of one field's value, or null: required and empty, a date that does
 * not validate, a negative whole number or amount. Forms and CSV imports check alike.
 */
export function fieldError(f: FieldDefinition, v: unknown): string | null {
  if (f.obligatoire && isBlank(v)) return `Le champ ${guillemets(f.libelle)} est obligatoire.`;
  if (f.type === 'date' && !isBlank(v)) {
    const check = validateDate(String(v));
    if (!check.valide) return check.erreur;
  } else if ((f.type === 'entier' || f.type === 'montant') && !isBlank(v)) {
    const n = readNumber(v);
    if (n !== null && n < 0) return `Le champ ${guillemets(f.libelle)} ne peut pas être négatif.`;
  }
  return null;
}
