import { test, expect, type Page } from '@playwright/test';
import { createHash, generateKeyPairSync, sign, type KeyObject } from 'node:crypto';
import {
  chmodSync,
  existsSync,
  mkdirSync,
  mkdtempSync,
  readFileSync,
  rmSync,
  writeFileSync,
} from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { installBridgeShim, startTestHost, type RunningTestHost } from '../support/testHost';
import { startUpdateServer, type RunningUpdateServer } from '../support/updateServer';
import { createOwner } from './helpers';

// The updates screen against the real host and its curl, reaching a local HTTPS update
// server. The page's configured signing key is swapped for the test's own in the served
// bundle; the package installer is a stand-in xdg-open that records what it was given.

const MANIFEST_PATH = '/wp-json/orvane/v2/update/manifest';
const PACKAGE_PATH = '/telechargements/orvane-sanctora_2.2.0_amd64.deb';
const CONFIGURED_KEY = 'KJlu30zv06D7maS5E71pKxkDTB8ccIB9Ia4E3SuQq5w';

let home: string;
let opened: string;
let server: RunningUpdateServer;
let host: RunningTestHost;
let secretKey: KeyObject;
let testKey: string;

/** A Debian package header followed by filler: what the host's checks look at. */
const debPackage = Buffer.concat([
  Buffer.from('!<arch>\ndebian-binary   1700000000  0     0     100644  4         `\n2.0\n'),
  Buffer.alloc(40_000, 0x61),
]);
const digestOf = (bytes: Buffer) => createHash('sha256').update(bytes).digest('hex');

function signedManifest(fields: Record<string, unknown> = {}) {
  const manifest = {
    ok: true,
    latest_version: '2.2.0',
    statut_certification: 'CERTIFIEE_100_POURCENT',
    sha256_binaire: digestOf(debPackage),
    slug: 'sanctora',
    version_code: 220,
    platform: 'linux',
    filename: 'orvane-sanctora_2.2.0_amd64.deb',
    download_url: `https://www.orvane.app${PACKAGE_PATH}`,
    size_bytes: debPackage.length,
    ...fields,
  };
  const message = [
    manifest.slug,
    manifest.latest_version,
    manifest.version_code,
    String(manifest.sha256_binaire).trim().toLowerCase(),
  ].join('|');
  return {
    ...manifest,
    signature_ed25519_v2: sign(null, Buffer.from(message), secretKey).toString('base64url'),
  };
}

function serveManifest(manifest: object) {
  server.serve({
    [MANIFEST_PATH]: { body: JSON.stringify(manifest), type: 'application/json' },
    [PACKAGE_PATH]: { file: 'paquet.deb' },
  });
}

const installedPackage = () =>
  path.join(home, '.local', 'share', 'ORVANE', 'updates', 'orvane-sanctora_2.2.0_amd64.deb');

test.beforeAll(async () => {
  const keys = generateKeyPairSync('ed25519');
  secretKey = keys.privateKey;
  testKey = keys.publicKey.export({ format: 'der', type: 'spki' }).subarray(12).toString('base64url');

  home = mkdtempSync(path.join(tmpdir(), 'orvane-e2e-maj-home-'));
  const bin = path.join(home, 'bin');
  mkdirSync(bin);
  opened = path.join(home, 'xdg-open-arguments');
  writeFileSync(
    path.join(bin, 'xdg-open'),
    `#!/bin/sh\nprintf '%s\\n' "$@" > '${opened}.part' && mv '${opened}.part' '${opened}'\n`,
  );
  chmodSync(path.join(bin, 'xdg-open'), 0o755);

  server = await startUpdateServer();
  server.writeFile('paquet.deb', debPackage);
  host = await startTestHost({
    PATH: `${bin}:${process.env.PATH}`,
    HOME: home,
    TMPDIR: home,
    ORVANE_TEST_CURL_OPTIONS: JSON.stringify(server.curlOptions),
  });
});

test.afterAll(() => {
  host?.stop();
  server?.stop();
  rmSync(home, { recursive: true, force: true });
});

test.beforeEach(() => {
  rmSync(opened, { force: true });
  rmSync(installedPackage(), { force: true });
});

async function openUpdates(page: Page, before?: () => void) {
  await page.route('**/assets/*.js', async (route) => {
    const response = await route.fetch();
    const body = (await response.text()).replaceAll(CONFIGURED_KEY, testKey);
    await route.fulfill({ response, body });
  });
  await page.addInitScript(installBridgeShim, host.token);
  before?.();
  await createOwner(page, 'Pasteur', `${host.baseUrl}/index.html`);
  await page.getByRole('button', { name: 'Charger des exemples (5 modules)' }).click();
  await expect(page.getByTestId('total-enregistrements')).not.toHaveText('0');
  await page.getByRole('navigation', { name: 'Navigation' }).getByRole('button', { name: 'Mises à jour' }).click();
  await expect(page.getByRole('heading', { name: 'Mises à jour', exact: true })).toBeVisible();
}

async function readStore(page: Page) {
  return page.evaluate(
    () =>
      new Promise<{ copie: Record<string, unknown> | undefined; actions: string[][] }>(
        (resolve, reject) => {
          const open = indexedDB.open('orvane_com_orvane_sanctora');
          open.onerror = () => reject(open.error);
          open.onsuccess = () => {
            const tx = open.result.transaction(['meta', 'journal']);
            const copy = tx.objectStore('meta').get('sauvegarde_preventive_avant_maj');
            const journal = tx.objectStore('journal').index('horodatage').getAll();
            tx.oncomplete = () =>
              resolve({
                copie: copy.result?.valeur,
                actions: journal.result.map((e: Record<string, string>) => [
                  e.action,
                  e.cible,
                  e.details,
                ]),
              });
          };
        },
      ),
  );
}

test('a check through the host finds the signed version and the installation hands the package over', async ({
  page,
}) => {
  serveManifest(signedManifest());
  await openUpdates(page);
  await page.getByRole('button', { name: 'Vérifier les mises à jour', exact: true }).click();
  await expect(page.getByRole('status')).toContainText('Nouvelle version 2.2.0 disponible et vérifiée.');
  await expect(page.getByText('Nouvelle version 2.2.0 prête à installer')).toBeVisible();
  await expect(page.getByText(`Empreinte vérifiée : ${digestOf(debPackage).slice(0, 16)}…`)).toBeVisible();
  await expect(page.getByText(/Dernière vérification : \d\d\/\d\d\/\d{4}/)).toBeVisible();
  const manifestRequest = server.requests().find((r) => r.url.startsWith(MANIFEST_PATH));
  expect(manifestRequest).toMatchObject({
    host: 'www.orvane.app',
    url: `${MANIFEST_PATH}?app=sanctora&current=2.1.0&platform=linux`,
    userAgent: 'ORVANE-App/2.1',
  });

  await page.getByRole('button', { name: 'Télécharger et installer v2.2.0' }).click();
  await expect(page.getByRole('status')).toContainText(
    "Paquet Debian vérifié (SHA-256 conforme) et ouvert dans l'installateur de paquets.",
  );
  await expect.poll(() => existsSync(opened)).toBe(true);
  expect(readFileSync(opened, 'utf8')).toBe(`${installedPackage()}\n`);
  expect(readFileSync(installedPackage())).toEqual(debPackage);

  const stored = await readStore(page);
  expect(stored.copie).toMatchObject({
    version_avant_maj: '2.1.0',
    identifiant_paquet: 'com.orvane.sanctora',
    total_fiches: 15,
    comptes_nb: 1,
  });
  expect(stored.actions.slice(-2)).toEqual([
    ['SAUVEGARDE_PREVENTIVE_MAJ', '2.1.0', '15 fiches protégées'],
    ['INSTALLATION_MAJ_VERIFIEE', '2.2.0', digestOf(debPackage).slice(0, 16)],
  ]);
});

test('a package that does not match its digest is refused by the host and deleted', async ({
  page,
}) => {
  serveManifest(signedManifest({ sha256_binaire: digestOf(Buffer.from('autre paquet')) }));
  await openUpdates(page);
  await page.getByRole('button', { name: 'Vérifier les mises à jour', exact: true }).click();
  await page.getByRole('button', { name: 'Télécharger et installer v2.2.0' }).click();
  await expect(page.getByRole('alert')).toContainText(
    'Échec de la mise à jour Linux : Contrôle SHA-256 refusé : fichier supprimé automatiquement. Vos données sont intactes.',
  );
  expect(existsSync(installedPackage())).toBe(false);
  expect(existsSync(opened)).toBe(false);
  // The safety copy was taken all the same, before the download.
  const stored = await readStore(page);
  expect(stored.actions.at(-1)?.[0]).toBe('SAUVEGARDE_PREVENTIVE_MAJ');
  await expect(page.getByRole('button', { name: 'Réessayer' })).toBeEnabled();
});

test('a forged signature is refused at the check and nothing is offered', async ({ page }) => {
  const manifest = signedManifest();
  serveManifest({ ...manifest, version_code: 221 });
  await openUpdates(page);
  await page.getByRole('button', { name: 'Vérifier les mises à jour', exact: true }).click();
  await expect(page.getByRole('alert')).toContainText(
    'Signature numérique Ed25519 refusée par votre application.',
  );
  await expect(page.getByText('prête à installer')).toHaveCount(0);
});

test('the reminder dot shows after 720 hours and goes when a check ends', async ({ page }) => {
  serveManifest(signedManifest({ latest_version: '2.1.0' }));
  await openUpdates(page, () =>
    page.addInitScript(() => {
      if (!localStorage.getItem('orvane-update-anchor-init-ms')) {
        localStorage.setItem('orvane-update-anchor-init-ms', String(Date.now() - 721 * 3_600_000));
      }
    }),
  );
  const sidebar = page.getByRole('navigation', { name: 'Navigation' });
  const dot = sidebar.locator('.orvane-maj-dot');
  await expect(dot).toHaveAttribute('title', 'Pensez à vérifier les mises à jour si vous le souhaitez');
  await page.getByRole('button', { name: 'Vérifier les mises à jour', exact: true }).click();
  await expect(page.getByRole('status')).toHaveText(
    'Votre application est à jour (version 2.1.0). Vos données restent 100 % hors ligne.',
  );
  await expect(dot).toHaveCount(0);
});

test('after an upgrade the home screen greets once, until the card is closed', async ({ page }) => {
  await page.addInitScript(installBridgeShim, host.token);
  await page.addInitScript(() => {
    if (!sessionStorage.getItem('vu')) {
      sessionStorage.setItem('vu', '1');
      localStorage.setItem('orvane-last-seen-app-version', '2.0.0');
    }
  });
  await createOwner(page, 'Pasteur', `${host.baseUrl}/index.html`);
  const card = page.getByRole('region', { name: 'Version 2.1.0 installée' });
  await expect(card).toContainText("L'application fonctionne 100 % hors ligne.");
  // Every start shows it again until one of its buttons is pressed.
  await page.reload();
  await expect(card).toBeVisible();
  await card.getByRole('button', { name: 'Lire le journal des mises à jour' }).click();
  await expect(page.getByRole('heading', { name: 'Journal des nouveautés (consultable sans Internet)' })).toBeVisible();
  await expect(page.getByText('Version 2.1.0 — 01/12/2026 (Version actuelle)')).toBeVisible();
  await page.getByRole('button', { name: 'Corrections', exact: true }).click();
  await expect(page.locator('details.orvane-maj-version')).toHaveCount(2);
  await expect(page.locator('details.orvane-maj-version').first()).toContainText('1 point');
  await page.getByRole('main').getByRole('button', { name: 'Tableau de bord' }).click();
  await expect(card).toHaveCount(0);
});
