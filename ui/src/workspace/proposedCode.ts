import { codeFieldOf } from '../modules/defaults';
import type { ModuleDefinition } from '../modules/types';

/**
 * A new record's automatic code as it is sent. The form proposes the next number among the
 * records it knows. On the main device an untouched proposal goes empty, so that the record
 * store numbers the record inside its own transaction; on a secondary device it stays, as
 * the provisional code shown until the main device's copy comes back. A code typed by the
 * user is sent as typed.
 */
export function withCodeToSave(
  module: ModuleDefinition,
  values: Record<string, unknown>,
  proposed: unknown,
  numberedByStore: boolean,
): Record<string, unknown> {
  const field = codeFieldOf(module);
  if (!field || !numberedByStore || values[field.cle] !== proposed) return values;
  return { ...values, [field.cle]: '' };
}

/** The values a draft keeps: an untouched proposed code is left out, to be proposed afresh. */
export function draftToKeep(
  module: ModuleDefinition,
  values: Record<string, unknown>,
  proposed: unknown,
): Record<string, unknown> {
  const field = codeFieldOf(module);
  if (!field || values[field.cle] !== proposed) return values;
  const kept = { ...values };
  delete kept[field.cle];
  return kept;
}
