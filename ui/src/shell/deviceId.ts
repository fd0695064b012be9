import { randomHex } from '../platform/random';
import type { SafeStorage } from '../platform/storage';

export const DEVICE_ID_KEY = 'orvane-appareil-id';

/**
 * "SNC-" and eight upper-case hexadecimal characters naming this installation. Drawn once
 * at random and kept in the device's local storage, which lives as long as the
 * installation's data.
 */
export function deviceShortId(
  storage: SafeStorage,
  draw: () => string = () => randomHex(4),
): string {
  const stored = storage.get(DEVICE_ID_KEY);
  if (stored !== null && /^[0-9A-F]{8}$/.test(stored)) return `SNC-${stored}`;
  const fresh = draw().toUpperCase();
  storage.set(DEVICE_ID_KEY, fresh);
  return `SNC-${fresh}`;
}
