/**
 * Browser storage that never throws: a blocked or full storage reads as empty and
 * swallows writes, which is what every caller of the interface wants.
 */
export interface SafeStorage {
  get(key: string): string | null;
  set(key: string, value: string): void;
  remove(key: string): void;
}

function wrap(pick: () => Storage): SafeStorage {
  return {
    get(key) {
      try {
        return pick().getItem(key);
      } catch {
        return null;
      }
    },
    set(key, value) {
      try {
        pick().setItem(key, value);
      } catch {
        // Storage full or refused: preferences are best effort.
      }
    },
    remove(key) {
      try {
        pick().removeItem(key);
      } catch {
        // Same as above.
      }
    },
  };
}

export const localStore: SafeStorage = wrap(() => globalThis.localStorage);
export const sessionStore: SafeStorage = wrap(() => globalThis.sessionStorage);

/** A storage held in memory, for tests and for pages where storage is missing. */
export function memoryStorage(initial: Record<string, string> = {}): SafeStorage & {
  entries: Map<string, string>;
} {
  const entries = new Map(Object.entries(initial));
  return {
    entries,
    get: (key) => entries.get(key) ?? null,
    set: (key, value) => void entries.set(key, value),
    remove: (key) => void entries.delete(key),
  };
}
