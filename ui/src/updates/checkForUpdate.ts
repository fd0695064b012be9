import { nowMs } from '../platform/clock';
import { hasHost, invoke, platform } from '../platform/host';
import { identity } from '../platform/identity';
import { localStore, type SafeStorage } from '../platform/storage';
import { verifyManifest, type UpdateManifest } from './manifest';
import { recordManifestReceived } from './reminder';
import {
  isOnUpdateSite,
  manifestBaseAddresses,
  manifestRequestAddress,
  type QueryPlatform,
} from './updateServer';
import { compareVersions } from './versions';

export interface CheckResult {
  ok: boolean;
  miseAJourDisponible: boolean;
  versionActuelle: string;
  derniereVersion: string;
  manifeste?: UpdateManifest;
  message: string;
}

/** Manifests larger than this are refused, as the host refuses them. */
export const LARGEST_MANIFEST_BYTES = 1024 * 1024;
/** The browser's own request is abandoned after this long. */
export const BROWSER_TIMEOUT_MS = 12_000;

export const OFFLINE_MESSAGE =
  'Connexion Internet indisponible pour le moment. Vous pouvez continuer à travailler normalement sans Internet et réessayer plus tard.';

/** What the check reaches outside itself; tests replace any part. */
export interface CheckDependencies {
  /** Calls the host command, or answers null without the desktop host. */
  askHost: (url: string) => Promise<{ status: number; body: string } | null>;
  fetch: typeof fetch;
  platform: QueryPlatform;
  storage: SafeStorage;
  now: () => number;
  version: string;
  bases: readonly string[];
  publicKeys: readonly string[];
  timeoutMs: number;
}

/** The host's answer when it has one: a status above 0 with its body. */
async function askHostForManifest(url: string): Promise<{ status: number; body: string } | null> {
  if (!hasHost()) return null;
  const answer = await invoke<string>('verifier_manifeste_maj_http', { url });
  if (!answer.ok) return null;
  try {
    const parsed = JSON.parse(answer.value) as { status?: unknown; body?: unknown };
    const status = typeof parsed.status === 'number' ? parsed.status : 0;
    if (status <= 0) return null;
    return { status, body: typeof parsed.body === 'string' ? parsed.body : '' };
  } catch {
    return null;
  }
}

export function defaultCheckDependencies(): CheckDependencies {
  const where = platform();
  return {
    askHost: askHostForManifest,
    fetch: (...args) => globalThis.fetch(...args),
    platform: where === 'web' ? 'android' : where,
    storage: localStore,
    now: nowMs,
    version: identity.version,
    bases: manifestBaseAddresses(),
    publicKeys: identity.updatePublicKeys,
    timeoutMs: BROWSER_TIMEOUT_MS,
  };
}

/** The web view's own request: null on a network failure, the abandon or an unsafe answer. */
async function askBrowser(
  url: string,
  deps: CheckDependencies,
): Promise<{ status: number; body: string } | null> {
  const controller = new AbortController();
  const timer = setTimeout(() => controller.abort(), deps.timeoutMs);
  try {
    const response = await deps.fetch(url, {
      headers: { Accept: 'application/json' },
      signal: controller.signal,
    });
    if (response.redirected && !isOnUpdateSite(response.url)) return null;
    const bytes = new Uint8Array(await response.arrayBuffer());
    if (bytes.length > LARGEST_MANIFEST_BYTES) return null;
    return { status: response.status, body: new TextDecoder().decode(bytes) };
  } catch {
    return null;
  } finally {
    clearTimeout(timer);
  }
}

/** The manifest at one address, or null when that address gave none. */
async function manifestAt(url: string, deps: CheckDependencies): Promise<UpdateManifest | null> {
  const answer = (await deps.askHost(url)) ?? (await askBrowser(url, deps));
  if (!answer || answer.status < 200 || answer.status >= 300) return null;
  if (answer.body.trim() === '') return null;
  try {
    const parsed: unknown = JSON.parse(answer.body);
    return parsed !== null && typeof parsed === 'object' && !Array.isArray(parsed)
      ? (parsed as UpdateManifest)
      : null;
  } catch {
    return null;
  }
}

/**
 * Asks the update server for its manifest: through the host first, then the web view itself,
 * at each of the two addresses in turn. Offers an update only when the manifest names a newer
 * version and passes `verifyManifest`.
 */
export async function checkForUpdate(
  deps: CheckDependencies = defaultCheckDependencies(),
): Promise<CheckResult> {
  const versionActuelle = deps.version;
  for (const base of deps.bases) {
    const url = manifestRequestAddress(base, versionActuelle, deps.platform);
    const manifest = await manifestAt(url, deps);
    if (!manifest) continue;
    recordManifestReceived(deps.now(), deps.storage);

    const latest = typeof manifest.latest_version === 'string' ? manifest.latest_version : '';
    if (manifest.ok === false || latest === '') {
      return {
        ok: true,
        miseAJourDisponible: false,
        versionActuelle,
        derniereVersion: versionActuelle,
        message:
          typeof manifest.message === 'string' && manifest.message !== ''
            ? manifest.message
            : `Vous utilisez déjà la dernière version certifiée (${versionActuelle}).`,
      };
    }
    if (compareVersions(latest, versionActuelle) !== 1) {
      return {
        ok: true,
        miseAJourDisponible: false,
        versionActuelle,
        derniereVersion: latest,
        manifeste: manifest,
        message: `Votre application est à jour (version ${versionActuelle}). Vos données restent 100 % hors ligne.`,
      };
    }
    const check = verifyManifest(manifest, deps.publicKeys);
    if (!check.valide) {
      return {
        ok: false,
        miseAJourDisponible: false,
        versionActuelle,
        derniereVersion: latest,
        message: check.raison || 'Mise à jour refusée par le contrôle de sécurité.',
      };
    }
    return {
      ok: true,
      miseAJourDisponible: true,
      versionActuelle,
      derniereVersion: latest,
      manifeste: manifest,
      message: `Nouvelle version ${latest} disponible et vérifiée. Vos registres, vos comptes et vos réglages seront conservés intégralement.`,
    };
  }
  return {
    ok: false,
    miseAJourDisponible: false,
    versionActuelle,
    derniereVersion: versionActuelle,
    message: OFFLINE_MESSAGE,
  };
}
