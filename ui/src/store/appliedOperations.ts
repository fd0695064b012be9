/** The `meta` entry holding the identifiers of the operations already applied. */
export const APPLIED_OPERATIONS_KEY = 'operations_appliquees';
/** How many identifiers are remembered; the oldest are forgotten first. */
export const APPLIED_OPERATIONS_CAP = 10_000;

/** The stored list, its text entries only; an empty list when missing or malformed. */
export function appliedOperations(value: unknown): string[] {
  return Array.isArray(value) ? value.filter((v): v is string => typeof v === 'string') : [];
}

/** The list with one more identifier at its end, the last 10 000 kept. */
export function remembered(list: readonly string[], op: string): string[] {
  return [...list, op].slice(-APPLIED_OPERATIONS_CAP);
}
