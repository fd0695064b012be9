import { localStore, type SafeStorage } from '../platform/storage';
import { ANCHOR_KEY, LAST_CHECK_KEY } from './updateKeys';

/** 720 hours: the reminder appears this long after the last manifest received. */
export const REMINDER_PERIOD_MS = 720 * 60 * 60 * 1000;

function storedMs(storage: SafeStorage, key: string): number | null {
  const text = storage.get(key);
  if (text === null) return null;
  const value = Number(text);
  return Number.isFinite(value) && value > 0 ? value : null;
}

/**
 * Whether the reminder dot shows: 720 hours after the last manifest received or, while none
 * was ever received, after the first evaluation on this device (stored on that first call,
 * and stored again when what is there is not a time).
 * A storage that cannot be read counts as not due.
 */
export function isUpdateCheckDue(nowMs: number, storage: SafeStorage = localStore): boolean {
  const last = storedMs(storage, LAST_CHECK_KEY);
  if (last !== null) return nowMs - last > REMINDER_PERIOD_MS;
  const anchor = storedMs(storage, ANCHOR_KEY);
  if (anchor === null) {
    // Missing, or damaged: counting starts now rather than never.
    storage.set(ANCHOR_KEY, String(nowMs));
    return false;
  }
  return nowMs - anchor > REMINDER_PERIOD_MS;
}

/** Notes that a manifest was received now: the 720 hours start again. */
export function recordManifestReceived(nowMs: number, storage: SafeStorage = localStore): void {
  storage.set(LAST_CHECK_KEY, String(nowMs));
}

/** When the last manifest was received, or null when none ever was. */
export function lastManifestReceivedMs(storage: SafeStorage = localStore): number | null {
  return storedMs(storage, LAST_CHECK_KEY);
}
