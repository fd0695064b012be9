import { describe, expect, it } from 'vitest';
import { memoryStorage } from '../platform/storage';
import {
  isUpdateCheckDue,
  lastManifestReceivedMs,
  recordManifestReceived,
  REMINDER_PERIOD_MS,
} from './reminder';
import { ANCHOR_KEY, LAST_CHECK_KEY } from './updateKeys';

const start = Date.UTC(2026, 11, 1, 9, 0, 0);
const HOUR = 3_600_000;

describe('update reminder', () => {
  it('is 720 hours', () => {
    expect(REMINDER_PERIOD_MS).toBe(2_592_000_000);
  });

  it('stays away for 720 hours after the first evaluation on a fresh installation', () => {
    const storage = memoryStorage();
    expect(isUpdateCheckDue(start, storage)).toBe(false);
    expect(storage.get(ANCHOR_KEY)).toBe(String(start));
    expect(isUpdateCheckDue(start + 719 * HOUR, storage)).toBe(false);
    expect(isUpdateCheckDue(start + 720 * HOUR, storage)).toBe(false);
    expect(isUpdateCheckDue(start + 720 * HOUR + 1, storage)).toBe(true);
    // Later evaluations never move the anchor.
    expect(storage.get(ANCHOR_KEY)).toBe(String(start));
  });

  it('starts the 720 hours again at each manifest received', () => {
    const storage = memoryStorage();
    isUpdateCheckDue(start, storage);
    const checked = start + 800 * HOUR;
    expect(isUpdateCheckDue(checked, storage)).toBe(true);
    recordManifestReceived(checked, storage);
    expect(lastManifestReceivedMs(storage)).toBe(checked);
    expect(isUpdateCheckDue(checked + 719 * HOUR, storage)).toBe(false);
    expect(isUpdateCheckDue(checked + 721 * HOUR, storage)).toBe(true);
  });

  it('counts from the last check even when the anchor is older or missing', () => {
    const storage = memoryStorage({ [LAST_CHECK_KEY]: String(start) });
    expect(isUpdateCheckDue(start + 721 * HOUR, storage)).toBe(true);
    expect(storage.get(ANCHOR_KEY)).toBeNull();
  });

  it('reads damaged values as absent and never as due', () => {
    for (const damaged of ['abc', '0', '-5', 'Infinity', '']) {
      const storage = memoryStorage({ [LAST_CHECK_KEY]: damaged, [ANCHOR_KEY]: damaged });
      expect(isUpdateCheckDue(start, storage)).toBe(false);
      expect(storage.get(ANCHOR_KEY)).toBe(String(start));
      expect(lastManifestReceivedMs(storage)).toBeNull();
    }
  });

  it('is not due when the storage refuses every access', () => {
    const refusing = {
      get: () => null,
      set: () => undefined,
      remove: () => undefined,
    };
    expect(isUpdateCheckDue(start + 10_000 * HOUR, refusing)).toBe(false);
  });
});
