import type { FieldDefinition, FieldType } from './types';
import { autoCode, numberOf, today } from './values';

type Extra = Pick<
  FieldDefinition,
  'auto' | 'options' | 'reference' | 'calcule' | 'prefixe' | 'prive' | 'signe'
>;

const NUMBER_TYPES: ReadonlySet<FieldType> = new Set(['entier', 'decimal', 'montant', 'calcule']);

/** Whether a field holds a number: a typed number, an amount or a computed value. */
export function holdsNumber(field: Pick<FieldDefinition, 'type'>): boolean {
  return NUMBER_TYPES.has(field.type);
}

export function field(
  cle: string,
  libelle: string,
  type: FieldType,
  obligatoire: boolean,
  court: boolean,
  extra: Extra = {},
): FieldDefinition {
  return { cle, libelle, type, obligatoire, court, ...extra };
}

/** The code that opens every module's form. */
export function codeField(cle: string, libelle: string, prefix: string): FieldDefinition {
  return field(cle, libelle, 'texte', true, true, { auto: autoCode(prefix, cle), prefixe: prefix });
}

export function dateField(cle: string, libelle: string): FieldDefinition {
  return field(cle, libelle, 'date', true, true, { auto: today });
}

export function memberReference(libelle: string): FieldDefinition {
  return field('code_fidele', libelle, 'reference', true, true, { reference: 'fideles_eglise' });
}

/** The notes of a record: private, never part of a recap. */
export function observations(libelle: string): FieldDefinition {
  return field('observations', libelle, 'textarea', false, false, { prive: true });
}

/** Remaining promise: max(0, expected − paid). */
export function remainingField(libelle: string): FieldDefinition {
  return field('reste_a_payer', libelle, 'calcule', false, true, {
    calcule: (r) => Math.max(0, numberOf(r.montant_attendu) - numberOf(r.montant_verse)),
  });
}
