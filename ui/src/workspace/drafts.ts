import type { SafeStorage } from '../platform/storage';

/** Local-storage key of the draft of a new record, per module and mode. */
export function draftKey(moduleId: string, training: boolean): string {
  return `orvane-draft-${moduleId}-${training ? 'form' : 'op'}`;
}

/** The stored draft, or an empty one when missing or unreadable. */
export function readDraft(storage: SafeStorage, key: string): Record<string, unknown> {
  try {
    const parsed: unknown = JSON.parse(storage.get(key) ?? '{}');
    return parsed && typeof parsed === 'object' && !Array.isArray(parsed)
      ? (parsed as Record<string, unknown>)
      : {};
  } catch {
    return {};
  }
}

/** Draft values over the defaults: a draft value that is missing or empty takes the default. */
export function startingValues(
  defaults: Record<string, unknown>,
  draft: Record<string, unknown>,
): Record<string, unknown> {
  const values: Record<string, unknown> = { ...draft };
  for (const [key, value] of Object.entries(defaults)) {
    const d = draft[key];
    if (d === undefined || d === null || d === '') values[key] = value;
  }
  return values;
}
