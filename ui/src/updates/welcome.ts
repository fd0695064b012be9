import { identity } from '../platform/identity';
import { localStore, type SafeStorage } from '../platform/storage';
import { LAST_SEEN_VERSION_KEY, WELCOME_VERSION_KEY } from './updateKeys';
import { compareVersions } from './versions';

/**
 * The version whose welcome card the home screen shows, read once at start: the card stays
 * until it is dismissed after an upgrade. A first installation and a downgrade show none.
 */
export function pendingWelcomeVersion(
  storage: SafeStorage = localStore,
  current: string = identity.version,
): string | null {
  if (storage.get(WELCOME_VERSION_KEY) === current) return current;
  const seen = storage.get(LAST_SEEN_VERSION_KEY);
  if (seen !== null && seen !== current && compareVersions(current, seen) === 1) {
    storage.set(WELCOME_VERSION_KEY, current);
    storage.set(LAST_SEEN_VERSION_KEY, current);
    return current;
  }
  storage.set(LAST_SEEN_VERSION_KEY, current);
  return null;
}

/** Closes the welcome card for good. */
export function dismissWelcome(
  storage: SafeStorage = localStore,
  current: string = identity.version,
): void {
  storage.remove(WELCOME_VERSION_KEY);
  storage.set(LAST_SEEN_VERSION_KEY, current);
}
