import type { ModuleDefinition } from './types';
import { today } from './values';

/**
 * Values of a new record, field by field: the automatic value, else today for a date,
 * else the first option of a list, else the empty text. `held` are the records of the
 * table already known, from which an automatic code takes its next number.
 */
export function newRecordDefaults(
  module: ModuleDefinition,
  held: readonly Record<string, unknown>[] = [],
): Record<string, unknown> {
  const values: Record<string, unknown> = {};
  for (const f of module.champs) {
    if (f.auto) values[f.cle] = f.auto(held);
    else if (f.type === 'date') values[f.cle] = today();
    else if ((f.type === 'select' || f.type === 'statut') && f.options?.length)
      values[f.cle] = f.options[0];
    else values[f.cle] = '';
  }
  return values;
}

/** Recomputes every computed field of the module on a copy of the record. */
export function withComputedFields<T extends object>(
  module: ModuleDefinition,
  record: T,
): T & Record<string, unknown> {
  const result: Record<string, unknown> = { ...(record as Record<string, unknown>) };
  for (const f of module.champs) {
    if (f.type === 'calcule' && f.calcule) result[f.cle] = f.calcule(result);
  }
  return result as T & Record<string, unknown>;
}

/** The module's status field: its first field of type "statut". */
export function statusField(module: ModuleDefinition) {
  return module.champs.find((f) => f.type === 'statut');
}

/** The module's automatic code field, the one with a numbering prefix. */
export function codeFieldOf(module: ModuleDefinition) {
  return module.champs.find((f) => f.prefixe !== undefined);
}
