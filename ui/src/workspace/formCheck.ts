import { withComputedFields } from '../modules/defaults';
import type { ModuleDefinition } from '../modules/types';
import { readNumber } from '../engine/amounts';
import { validateDate } from '../engine/dates';
import { guillemets } from '../engine/typography';

type Values = Record<string, unknown>;

const isBlank = (v: unknown) => v === null || v === undefined || String(v).trim() === '';

/**
 * Checks a form before saving; at most one message per field, the first that applies:
 * required and empty, a date that does not validate, a negative whole number or amount.
 */
export function checkForm(module: ModuleDefinition, values: Values): Record<string, string> {
  const full = withComputedFields(module, values);
  const errors: Record<string, string> = {};
  for (const f of module.champs) {
    const v = full[f.cle];
    if (f.obligatoire && isBlank(v)) {
      errors[f.cle] = `Le champ ${guillemets(f.libelle)} est obligatoire.`;
    } else if (f.type === 'date' && !isBlank(v)) {
      const check = validateDate(String(v));
      if (!check.valide) errors[f.cle] = check.erreur;
    } else if ((f.type === 'entier' || f.type === 'montant') && !isBlank(v)) {
      const n = readNumber(v);
      if (n !== null && n < 0)
        errors[f.cle] = `Le champ ${guillemets(f.libelle)} ne peut pas être négatif.`;
    }
  }
  return errors;
}

/** The check of the quick creation: the first failing field stops it with one message. */
export function checkQuickCreation(module: ModuleDefinition, values: Values): string | null {
  const full = withComputedFields(module, values);
  for (const f of module.champs) {
    const v = full[f.cle];
    if (f.obligatoire && isBlank(v)) return `Le champ ${guillemets(f.libelle)} est obligatoire.`;
    if (f.type === 'date' && !isBlank(v)) {
      const check = validateDate(String(v));
      if (!check.valide) return `${f.libelle} : ${check.erreur}`;
    }
  }
  return null;
}

/**
 * Fields shown by the quick creation dialog: the first six that are neither computed nor
 * multi-line, then every further required field without an automatic value, so that a
 * record whose required fields lie beyond the first six can still be completed.
 */
export function quickCreationFields(module: ModuleDefinition) {
  const eligible = module.champs.filter((f) => f.type !== 'calcule' && f.type !== 'textarea');
  const shown = eligible.slice(0, 6);
  const hasDefault = (f: (typeof eligible)[number]) =>
    f.auto !== undefined ||
    f.type === 'date' ||
    ((f.type === 'select' || f.type === 'statut') && (f.options?.length ?? 0) > 0);
  const more = eligible.slice(6).filter((f) => f.obligatoire && !hasDefault(f));
  return [...shown, ...more];
}
