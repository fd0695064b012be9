import { test, expect, chromium, type BrowserContext, type Page } from '@playwright/test';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromiumLaunch } from '../playwright.config';
import { CHURCH, PIN, createOwner } from './helpers';
import {
  rawRequest,
  serveWindowsProgram,
  wine64,
  wineUserFolder,
  type ServedWindowsProgram,
} from '../support/windowsProgram';

// The Windows program under Wine, in its serve-only mode, with Chromium standing in for the
// Microsoft Edge window it opens on Windows: the same origin on every start, the bridge
// writing into the Windows Documents folder, and nothing else let in.

test.skip(!existsSync(wine64), `Wine is not installed (${wine64}): scripts/bootstrap installs it`);
test.describe.configure({ mode: 'serial' });

// A prefix of the Windows build folder, kept between runs (its first start takes 20–40 s);
// the program's own data in it are removed before each run.
const wineFolder = fileURLToPath(new URL('../../host/build-windows/wine-e2e', import.meta.url));
const port = 10000 + Number(process.env.E2E_PORT ?? 4317);
const origin = `http://127.0.0.1:${port}`;
const LABEL = 'Quête du culte de Pâques';

let profile: string;
let served: ServedWindowsProgram;
let documents: string;

async function openWindow(launchAddress: string): Promise<{ context: BrowserContext; page: Page }> {
  const context = await chromium.launchPersistentContext(profile, {
    ...chromiumLaunch,
    locale: 'fr-FR',
    timezoneId: 'Africa/Brazzaville',
    viewport: { width: 1200, height: 800 },
  });
  const page = context.pages()[0] ?? (await context.newPage());
  await page.goto(launchAddress);
  return { context, page };
}

async function cookieOf(context: BrowserContext): Promise<string> {
  const cookie = (await context.cookies(origin)).find((c) => c.name === 'orvane_fenetre');
  if (!cookie) throw new Error('the window holds no cookie');
  expect(cookie.httpOnly).toBe(true);
  expect(cookie.sameSite).toBe('Strict');
  return `${cookie.name}=${cookie.value}`;
}

async function openCashBox(page: Page) {
  await page
    .getByRole('navigation')
    .getByRole('button', { name: /Caisse/ })
    .first()
    .click();
}

test.beforeAll(async () => {
  test.setTimeout(180_000);
  profile = mkdtempSync(path.join(tmpdir(), 'orvane-e2e-edge-'));
  // Made (or found) by the program's first start; cleared of an earlier run's files.
  served = await serveWindowsProgram(wineFolder, port);
  const user = wineUserFolder(wineFolder);
  documents = path.join(user, 'Documents', 'ORVANE Sanctora');
  await served.stop();
  rmSync(documents, { recursive: true, force: true });
  rmSync(path.join(user, 'AppData', 'Local', 'ORVANE'), { recursive: true, force: true });
  served = await serveWindowsProgram(wineFolder, port);
});

test.afterAll(async () => {
  await served?.stop();
  if (profile) rmSync(profile, { recursive: true, force: true });
});

test('first start, a record, its receipt saved into Documents, and the record after a restart', async () => {
  test.setTimeout(180_000);
  const firstLaunch = served.launchAddress;
  let { context, page } = await openWindow(firstLaunch);

  await test.step('the window opens on the set-up', async () => {
    // The launch address leads to the page itself, without its code.
    await expect(page).toHaveURL(`${origin}/`);
    expect(
      await page.evaluate(
        () =>
          (window as unknown as { __ORVANE_HOTE__: { plateforme: string } }).__ORVANE_HOTE__
            .plateforme,
      ),
    ).toBe('windows');
    await createOwner(page, 'Pasteur', page.url());
  });

  await test.step('a record is saved', async () => {
    await openCashBox(page);
    await page.getByRole('button', { name: 'Ajouter Opération caisse église' }).click();
    await page.getByLabel(/^Membre \/ Trésorier/).fill('Diacre Albert');
    await page.getByLabel(/^Libellé transparent/).fill(LABEL);
    await page.getByLabel(/^Montant/).fill('25000');
    await page.getByRole('button', { name: 'Garder le texte libre' }).click();
    await page.getByRole('button', { name: 'Enregistrer', exact: true }).click();
    await expect(page.getByText('Enregistrement créé avec succès.')).toBeVisible();
  });

  await test.step('its receipt goes through the bridge into Documents', async () => {
    await page
      .locator('tbody tr[data-id]')
      .filter({ hasText: LABEL })
      .getByRole('button', { name: 'Ouvrir' })
      .click();
    await page.getByRole('button', { name: 'Aperçu & PDF A4' }).click();
    const viewer = page.getByRole('dialog', { name: /^Visualiseur PDF A4/ });
    await viewer.getByRole('button', { name: 'Enregistrer PDF' }).click();
    const status = viewer.getByRole('status');
    await expect(status).toContainText(
      /C:\\users\\[^\\]+\\Documents\\ORVANE Sanctora\\module5-portrait-\d+\.pdf/i,
    );
    const files = readdirSync(documents).filter((f) => /^module5-portrait-\d+\.pdf$/.test(f));
    expect(files).toHaveLength(1);
    const text = execFileSync('pdftotext', [path.join(documents, files[0]), '-'], {
      encoding: 'utf8',
    }).replace(/\s+/g, ' ');
    expect(text).toContain(LABEL);
    expect(text).toContain('Arrêté le présent document à la somme de :');
    await context.close();
  });

  await test.step('the program restarts on the same origin', async () => {
    await served.stop();
    served = await serveWindowsProgram(wineFolder, port);
    expect(served.launchAddress).not.toBe(firstLaunch);
    ({ context, page } = await openWindow(served.launchAddress));
  });

  await test.step('the record is still there', async () => {
    await page.getByLabel('Compte *').fill('pasteur');
    await page.getByLabel('Code PIN (6 chiffres) *').fill(PIN);
    await page.getByRole('button', { name: "Déverrouiller l'application" }).click();
    await expect(page.getByRole('heading', { name: `Tableau de bord — ${CHURCH}` })).toBeVisible();
    await openCashBox(page);
    await expect(page.locator('tbody tr[data-id]').filter({ hasText: LABEL })).toHaveCount(1);
    // The old launch address is refused: each run has its own code.
    const replayedOld = await rawRequest(firstLaunch, { headers: { Host: `127.0.0.1:${port}` } });
    expect(replayedOld.status).toBe(403);
    await context.close();
  });
});

test('requests without the cookie, from another host name or origin, or with a used code are refused', async () => {
  // The window's cookie lasts as long as its browser: a new window needs a new start.
  await served.stop();
  served = await serveWindowsProgram(wineFolder, port);
  const { context, page } = await openWindow(served.launchAddress);
  await expect(page).toHaveURL(`${origin}/`);
  const cookie = await cookieOf(context);
  await context.close();

  const host = `127.0.0.1:${port}`;
  const call = JSON.stringify({
    name: 'enregistrer_fichier_local',
    args: {
      dossierApp: 'Intrus',
      nomFichier: 'x.pdf',
      contenuBase64: 'SGVsbG8=',
      ouvrirApres: false,
    },
  });
  const post = (headers: Record<string, string>) =>
    rawRequest(`${origin}/__orvane__/commande`, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json', ...headers },
      body: call,
    });

  // With everything right, the page and the bridge answer (the check below is not blind).
  expect((await rawRequest(`${origin}/`, { headers: { Host: host, Cookie: cookie } })).status).toBe(
    200,
  );
  const unknown = await rawRequest(`${origin}/__orvane__/commande`, {
    method: 'POST',
    headers: { Host: host, Origin: origin, Cookie: cookie, 'Content-Type': 'application/json' },
    body: JSON.stringify({ name: 'effacer_tout', args: {} }),
  });
  expect(unknown.status).toBe(200);
  expect(JSON.parse(unknown.body)).toEqual({
    ok: false,
    erreur: 'Commande inconnue : effacer_tout',
  });

  const refused = [
    await rawRequest(`${origin}/`, { headers: { Host: host } }),
    await rawRequest(`${origin}/index.html`, {
      headers: { Host: host, Cookie: 'orvane_fenetre=0000' },
    }),
    await post({ Host: host, Origin: origin }),
    await rawRequest(`${origin}/`, { headers: { Host: `orvane.example:${port}`, Cookie: cookie } }),
    await rawRequest(`${origin}/`, { headers: { Host: `localhost:${port}`, Cookie: cookie } }),
    await post({ Host: `attaquant.example:${port}`, Origin: origin, Cookie: cookie }),
    await post({ Host: host, Origin: 'http://attaquant.example', Cookie: cookie }),
    await post({ Host: host, Origin: `http://localhost:${port}`, Cookie: cookie }),
    await post({ Host: host, Cookie: cookie }),
    await rawRequest(served.launchAddress, { headers: { Host: host } }),
  ];
  expect(refused.map((answer) => answer.status)).toEqual(Array(refused.length).fill(403));
  expect(refused.every((answer) => answer.headers['set-cookie'] === undefined)).toBe(true);
  expect(existsSync(path.join(path.dirname(documents), 'Intrus'))).toBe(false);
});
