import { localStore, type SafeStorage } from '../platform/storage';
import { RECOMMENDED_ORIENTATION, isOrientation } from './geometry';
import type { DocumentType, Orientation } from './types';

export const ORIENTATION_KEY = 'orvane-doc-orientation-v1';

export type OrientationPrefs = Record<DocumentType, Orientation>;

const TYPES: readonly DocumentType[] = ['fiche', 'liste', 'vierge'];

function storedObject(storage: SafeStorage): Record<string, unknown> {
  const text = storage.get(ORIENTATION_KEY);
  if (text === null) return {};
  try {
    const parsed: unknown = JSON.parse(text);
    return parsed !== null && typeof parsed === 'object' && !Array.isArray(parsed)
      ? (parsed as Record<string, unknown>)
      : {};
  } catch {
    return {};
  }
}

/** Every type's orientation: the stored one when valid, else the recommended one. */
export function readOrientations(storage: SafeStorage = localStore): OrientationPrefs {
  const stored = storedObject(storage);
  const prefs = { ...RECOMMENDED_ORIENTATION };
  for (const type of TYPES) {
    const value = stored[type];
    if (isOrientation(value)) prefs[type] = value;
  }
  return prefs;
}

export function readOrientation(
  type: DocumentType,
  storage: SafeStorage = localStore,
): Orientation {
  return readOrientations(storage)[type];
}

/** Stores one type's orientation beside the others and returns the whole set. */
export function storeOrientation(
  type: DocumentType,
  orientation: Orientation,
  storage: SafeStorage = localStore,
): OrientationPrefs {
  const prefs = { ...readOrientations(storage), [type]: orientation };
  storage.set(ORIENTATION_KEY, JSON.stringify(prefs));
  return prefs;
}

export function resetOrientations(storage: SafeStorage = localStore): OrientationPrefs {
  storage.remove(ORIENTATION_KEY);
  return { ...RECOMMENDED_ORIENTATION };
}
