import { identity } from '../platform/identity';

/** The update slug: the package identifier without "com.orvane.", in lower-case words. */
export function updateSlug(packageId: string = identity.identifiantPaquet): string {
  return packageId
    .replace(/^com\.orvane\./i, '')
    .replace(/[^A-Za-z0-9]+/g, '-')
    .toLowerCase();
}

/** The two manifest addresses on the update server's www host, tried in this order. */
export function manifestBaseAddresses(host: string = identity.updateHosts[0]): string[] {
  return [
    `https://${host}/wp-json/orvane/v2/update/manifest`,
    `https://${host}/index.php?rest_route=/orvane/v2/update/manifest`,
  ];
}

/** "https://<host>/" for each update host: where installers come from and redirects may go. */
export function updateSitePrefixes(hosts: readonly string[] = identity.updateHosts): string[] {
  return hosts.map((h) => `https://${h}/`);
}

export function isOnUpdateSite(address: string, prefixes = updateSitePrefixes()): boolean {
  return prefixes.some((p) => address.startsWith(p));
}

export type QueryPlatform = 'windows' | 'linux' | 'android';

/** A manifest address with its query: the slug, the installed version and the platform. */
export function manifestRequestAddress(
  base: string,
  current: string,
  platform: QueryPlatform,
  slug: string = updateSlug(),
): string {
  const query = [
    `app=${encodeURIComponent(slug)}`,
    `current=${encodeURIComponent(current)}`,
    `platform=${encodeURIComponent(platform)}`,
  ].join('&');
  return `${base}${base.includes('?') ? '&' : '?'}${query}`;
}
