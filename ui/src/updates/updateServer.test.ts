import { describe, expect, it } from 'vitest';
import {
  isOnUpdateSite,
  manifestBaseAddresses,
  manifestRequestAddress,
  updateSlug,
} from './updateServer';

describe('update server addresses', () => {
  it('derives the slug from the package identifier', () => {
    expect(updateSlug()).toBe('sanctora');
    expect(updateSlug('COM.Orvane.Sanctora Pro')).toBe('sanctora-pro');
    expect(updateSlug('org.autre.app')).toBe('org-autre-app');
  });

  it('builds both addresses on the www host with an encoded query', () => {
    const [wp, index] = manifestBaseAddresses();
    expect(wp).toBe('https://www.orvane.app/wp-json/orvane/v2/update/manifest');
    expect(manifestRequestAddress(wp, '2.1.0', 'windows')).toBe(
      `${wp}?app=sanctora&current=2.1.0&platform=windows`,
    );
    expect(manifestRequestAddress(index, '2.1.0 bêta', 'android', 'a&b')).toBe(
      `${index}&app=a%26b&current=2.1.0%20b%C3%AAta&platform=android`,
    );
  });

  it('knows the update sites by their whole prefix', () => {
    expect(isOnUpdateSite('https://orvane.app/x.deb')).toBe(true);
    expect(isOnUpdateSite('https://www.orvane.app/')).toBe(true);
    expect(isOnUpdateSite('https://www.orvane.app.example/')).toBe(false);
    expect(isOnUpdateSite('http://www.orvane.app/')).toBe(false);
  });
});
