import { describe, expect, it } from 'vitest';
import { memoryStorage } from '../platform/storage';
import { checkForUpdate, OFFLINE_MESSAGE, type CheckDependencies } from './checkForUpdate';
import { signedManifest, testSigner } from './testSigning';
import { LAST_CHECK_KEY } from './updateKeys';
import { manifestBaseAddresses } from './updateServer';

const signer = testSigner();
const installer = new TextEncoder().encode('paquet');
const NOW = Date.UTC(2026, 11, 14, 10, 0, 0);

type Answer = { status: number; body: string } | null;

/** Dependencies whose host and browser answer from tables keyed by address. */
function deps(
  host: Record<string, Answer> | null,
  browser: Record<string, Answer | 'never'> = {},
  extra: Partial<CheckDependencies> = {},
) {
  const asked: string[] = [];
  const fetched: string[] = [];
  const storage = memoryStorage();
  const dependencies: CheckDependencies = {
    askHost: async (url) => {
      asked.push(url);
      return host ? (host[url] ?? null) : null;
    },
    fetch: (async (input: RequestInfo | URL, init?: RequestInit) => {
      const url = String(input);
      fetched.push(url);
      const answer = browser[url];
      if (answer === 'never') {
        return new Promise((_, reject) =>
          init?.signal?.addEventListener('abort', () => reject(new Error('abandon'))),
        );
      }
      if (!answer) throw new TypeError('Failed to fetch');
      return new Response(answer.body, { status: answer.status });
    }) as typeof fetch,
    platform: 'linux',
    storage,
    now: () => NOW,
    version: '2.1.0',
    bases: manifestBaseAddresses('www.orvane.app'),
    publicKeys: [signer.publicKey],
    timeoutMs: 12_000,
    ...extra,
  };
  return { dependencies, asked, fetched, storage };
}

const first =
  'https://www.orvane.app/wp-json/orvane/v2/update/manifest?app=sanctora&current=2.1.0&platform=linux';
const second =
  'https://www.orvane.app/index.php?rest_route=/orvane/v2/update/manifest&app=sanctora&current=2.1.0&platform=linux';
const json = (value: unknown): Answer => ({ status: 200, body: JSON.stringify(value) });

describe('checkForUpdate', () => {
  it('offers a newer certified, signed version', async () => {
    const manifest = signedManifest(signer, installer);
    const { dependencies, asked, storage } = deps({ [first]: json(manifest) });
    const result = await checkForUpdate(dependencies);
    expect(result).toMatchObject({
      ok: true,
      miseAJourDisponible: true,
      versionActuelle: '2.1.0',
      derniereVersion: '2.2.0',
      manifeste: manifest,
    });
    expect(result.message).toMatch(/^Nouvelle version 2\.2\.0 disponible et vérifiée\. \S/);
    expect(asked).toEqual([first]);
    expect(storage.get(LAST_CHECK_KEY)).toBe(String(NOW));
  });

  it('returns the message of a manifest with ok false and stores the check time', async () => {
    const { dependencies, storage } = deps({
      [first]: json({ ok: false, message: 'Aucune mise à jour pour cette installation.' }),
    });
    expect(await checkForUpdate(dependencies)).toEqual({
      ok: true,
      miseAJourDisponible: false,
      versionActuelle: '2.1.0',
      derniereVersion: '2.1.0',
      message: 'Aucune mise à jour pour cette installation.',
    });
    expect(storage.get(LAST_CHECK_KEY)).toBe(String(NOW));
  });

  it('says the installed version is the latest when the manifest names none', async () => {
    const { dependencies } = deps({ [first]: json({ ok: true }) });
    expect((await checkForUpdate(dependencies)).message).toBe(
      'Vous utilisez déjà la dernière version certifiée (2.1.0).',
    );
  });

  it('says up to date for the installed version', async () => {
    const manifest = signedManifest(signer, installer, { latest_version: '2.1.0' });
    const { dependencies } = deps({ [first]: json(manifest) });
    expect(await checkForUpdate(dependencies)).toMatchObject({
      ok: true,
      miseAJourDisponible: false,
      derniereVersion: '2.1.0',
      message:
        'Votre application est à jour (version 2.1.0). Vos données restent 100 % hors ligne.',
    });
  });

  it('refuses a newer uncertified manifest even with a valid signature', async () => {
    const manifest = signedManifest(signer, installer, { statut_certification: 'EN_TEST' });
    const { dependencies } = deps({ [first]: json(manifest) });
    expect(await checkForUpdate(dependencies)).toMatchObject({
      ok: false,
      miseAJourDisponible: false,
      message: "Cette version n'est pas encore certifiée à 100 % par ORVANE.",
    });
  });

  it('tries the second address after a 500, an empty body or a body that is not JSON', async () => {
    const manifest = signedManifest(signer, installer);
    for (const bad of [
      { status: 500, body: JSON.stringify(manifest) },
      { status: 200, body: '   ' },
      { status: 200, body: '<html>maintenance</html>' },
      { status: 200, body: '[1, 2]' },
      { status: 301, body: '' },
    ]) {
      const { dependencies, asked } = deps({ [first]: bad, [second]: json(manifest) });
      const result = await checkForUpdate(dependencies);
      expect(result.miseAJourDisponible).toBe(true);
      expect(asked).toEqual([first, second]);
    }
  });

  it('asks the browser when the host has no answer, and only then', async () => {
    const manifest = signedManifest(signer, installer);
    const { dependencies, asked, fetched } = deps({}, { [first]: json(manifest) });
    expect((await checkForUpdate(dependencies)).miseAJourDisponible).toBe(true);
    expect(asked).toEqual([first]);
    expect(fetched).toEqual([first]);

    const withHost = deps({ [first]: json(manifest) }, { [first]: json({ ok: false }) });
    expect((await checkForUpdate(withHost.dependencies)).miseAJourDisponible).toBe(true);
    expect(withHost.fetched).toEqual([]);
  });

  it('abandons a browser request after its time limit and goes on', async () => {
    const manifest = signedManifest(signer, installer);
    const { dependencies, fetched } = deps(
      null,
      { [first]: 'never', [second]: json(manifest) },
      { timeoutMs: 20 },
    );
    expect((await checkForUpdate(dependencies)).miseAJourDisponible).toBe(true);
    expect(fetched).toEqual([first, second]);
  });

  it('refuses a manifest over one megabyte from the browser', async () => {
    const big = {
      status: 200,
      body: JSON.stringify({ ok: false, message: 'x'.repeat(1_048_576) }),
    };
    const { dependencies, storage } = deps(null, { [first]: big, [second]: big });
    expect((await checkForUpdate(dependencies)).message).toBe(OFFLINE_MESSAGE);
    expect(storage.get(LAST_CHECK_KEY)).toBeNull();
  });

  it('reports the offline message when both addresses fail, storing nothing', async () => {
    const { dependencies, storage, fetched } = deps(null);
    expect(await checkForUpdate(dependencies)).toEqual({
      ok: false,
      miseAJourDisponible: false,
      versionActuelle: '2.1.0',
      derniereVersion: '2.1.0',
      message: OFFLINE_MESSAGE,
    });
    expect(fetched).toEqual([first, second]);
    expect(storage.get(LAST_CHECK_KEY)).toBeNull();
  });

  it('names the platform in the query: the host’s, or android without it', async () => {
    const { dependencies, fetched } = deps(null, {}, { platform: 'android' });
    await checkForUpdate(dependencies);
    expect(fetched[0]).toBe(first.replace('platform=linux', 'platform=android'));
  });
});
