import { withComputedFields } from '../modules/defaults';
import type { ModuleDefinition } from '../modules/types';
import { validateDate } from '../engine/dates';
import { fieldError, isBlank } from '../engine/fieldChecks';
import { guillemets } from '../engine/typography';

type Values = Record<string, unknown>;

/** A reference holding a text that names no record, not yet kept as free text on purpose. */
export function unconfirmedFreeText(text: string, objet: string): string {
  return `${guillemets(text.trim())} ne correspond à aucune fiche ${objet} : créez la fiche ou gardez le texte libre.`;
}

/**
 * Checks a form before saving; at most one message per field, the first that applies. The
 * reference fields named in `freeTexts` hold a text that names no record and that the person
 * has not chosen to keep: they are refused with the given message.
 */
export function checkForm(
  module: ModuleDefinition,
  values: Values,
  freeTexts: Readonly<Record<string, string>> = {},
): Record<string, string> {
  const full = withComputedFields(module, values);
  const errors: Record<string, string> = {};
  for (const f of module.champs) {
    const message = fieldError(f, full[f.cle]) ?? freeTexts[f.cle] ?? null;
    if (message) errors[f.cle] = message;
  }
  return errors;
}

/** The errors still standing after one field changed: its own goes as soon as it is fixed. */
export function errorsAfterChange(
  module: ModuleDefinition,
  errors: Readonly<Record<string, string>>,
  values: Values,
  changed: string,
  freeTexts: Readonly<Record<string, string>> = {},
): Record<string, string> {
  if (!(changed in errors)) return errors as Record<string, string>;
  const f = module.champs.find((x) => x.cle === changed);
  const full = withComputedFields(module, values);
  const still = f ? (fieldError(f, full[f.cle]) ?? freeTexts[f.cle] ?? null) : null;
  const next = { ...errors };
  if (still) next[changed] = still;
  else delete next[changed];
  return next;
}

/** The first field in form order that holds an error: it gets the focus. */
export function firstInvalidField(
  module: ModuleDefinition,
  errors: Readonly<Record<string, string>>,
): string | null {
  return module.champs.find((f) => f.cle in errors)?.cle ?? null;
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
