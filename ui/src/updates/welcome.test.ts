import { describe, expect, it } from 'vitest';
import { memoryStorage } from '../platform/storage';
import { LAST_SEEN_VERSION_KEY, WELCOME_VERSION_KEY } from './updateKeys';
import { dismissWelcome, pendingWelcomeVersion } from './welcome';

describe('welcome card after a version change', () => {
  it('shows nothing on a fresh installation, and nothing at the next start', () => {
    const storage = memoryStorage();
    expect(pendingWelcomeVersion(storage, '2.1.0')).toBeNull();
    expect(storage.get(LAST_SEEN_VERSION_KEY)).toBe('2.1.0');
    expect(pendingWelcomeVersion(storage, '2.1.0')).toBeNull();
  });

  it('shows the card at every start after 2.0.0 → 2.1.0 until it is dismissed', () => {
    const storage = memoryStorage({ [LAST_SEEN_VERSION_KEY]: '2.0.0' });
    expect(pendingWelcomeVersion(storage, '2.1.0')).toBe('2.1.0');
    expect(storage.get(WELCOME_VERSION_KEY)).toBe('2.1.0');
    expect(pendingWelcomeVersion(storage, '2.1.0')).toBe('2.1.0');
    expect(pendingWelcomeVersion(storage, '2.1.0')).toBe('2.1.0');
    dismissWelcome(storage, '2.1.0');
    expect(storage.get(WELCOME_VERSION_KEY)).toBeNull();
    expect(pendingWelcomeVersion(storage, '2.1.0')).toBeNull();
  });

  it('shows nothing after a downgrade or a change that compares equal', () => {
    for (const seen of ['2.2.0', '2.1', 'v2.1.0']) {
      const storage = memoryStorage({ [LAST_SEEN_VERSION_KEY]: seen });
      expect(pendingWelcomeVersion(storage, '2.1.0')).toBeNull();
      expect(storage.get(LAST_SEEN_VERSION_KEY)).toBe('2.1.0');
    }
  });

  it('drops a card left for an older version once the next upgrade is seen', () => {
    const storage = memoryStorage({
      [WELCOME_VERSION_KEY]: '2.0.0',
      [LAST_SEEN_VERSION_KEY]: '2.0.0',
    });
    expect(pendingWelcomeVersion(storage, '2.1.0')).toBe('2.1.0');
    expect(storage.get(WELCOME_VERSION_KEY)).toBe('2.1.0');
  });
});
