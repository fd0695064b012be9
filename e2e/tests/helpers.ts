import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import type { Page } from '@playwright/test';

const harnessDist = fileURLToPath(new URL('../harness/dist/', import.meta.url));
const HARNESS_PATH = '/__harness__/';

/**
 * Adds a built test harness (a module script) to the page. The harness files are served
 * under the page's own origin, so that chunks shared between harnesses and chunks loaded on
 * first use resolve. `global` is the window property the harness defines once loaded.
 */
export async function addHarness(page: Page, name: string, global = 'orvaneHarness') {
  await page.route(`**${HARNESS_PATH}**`, (route) => {
    const file = new URL(route.request().url()).pathname.slice(HARNESS_PATH.length);
    if (!/^[\w.-]+\.(js|css)$/.test(file)) return route.fulfill({ status: 404 });
    const contentType = file.endsWith('.css') ? 'text/css' : 'text/javascript';
    return route.fulfill({ path: join(harnessDist, file), contentType });
  });
  await page.addScriptTag({ url: `${HARNESS_PATH}${name}.js`, type: 'module' });
  await page.waitForFunction((g) => g in window, global);
}

export const CHURCH = 'Église Béthel de Bacongo';
export const PIN = '042917';

/**
 * First start: creates the owner account, notes the recovery code shown once, and lands on
 * the dashboard. Answers the recovery code.
 */
export async function createOwner(page: Page, identifiant = 'Pasteur', url = '/') {
  await page.goto(url);
  await page.getByLabel('Identifiant du Propriétaire *').fill(identifiant);
  await page.getByLabel('Code PIN personnel (6 chiffres) *').fill(PIN);
  await page.getByLabel('Confirmer le code PIN *').fill(PIN);
  await page.getByRole('button', { name: 'Configurer ma structure' }).click();
  await page.getByLabel('Nom de votre structure').fill(CHURCH);
  await page.getByLabel('Nom complet du signataire').fill('Jean Mabiala');
  await page.getByRole('button', { name: 'Créer le compte et démarrer' }).click();
  const code = (await page.getByTestId('code-secours').textContent()) ?? '';
  await page.getByRole('button', { name: "J'ai noté mon code de secours" }).click();
  await page.getByRole('heading', { name: `Tableau de bord — ${CHURCH}` }).waitFor();
  return code;
}

/** Opens a register from the sidebar on a wide screen, from the modules drawer on a phone. */
export async function openRegister(page: Page, name: string) {
  const sidebar = page.getByRole('navigation', { name: 'Navigation' });
  if ((page.viewportSize()?.width ?? 1280) >= 640) {
    await sidebar.getByRole('button', { name, exact: true }).click();
  } else {
    await page.getByRole('button', { name: 'Menu principal' }).click();
    await page.getByRole('navigation', { name: 'Modules' }).getByRole('button', { name, exact: true }).click();
  }
  await page.getByRole('heading', { name, level: 2 }).waitFor();
}

/** Loads the sample records from the dashboard. */
export async function loadSamples(page: Page) {
  await page.getByRole('button', { name: 'Charger des exemples (5 modules)' }).click();
  await page.getByRole('button', { name: 'Charger des exemples (5 modules)' }).waitFor({ state: 'detached' });
}

/** The two sizes every point of the workspace is walked at. */
export const layouts = [
  { name: 'bureau 1280 × 800', use: { viewport: { width: 1280, height: 800 } }, phone: false },
  {
    name: 'téléphone 390 × 844',
    use: { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true },
    phone: true,
  },
];

/** Keeps the links the page opens in a new window instead of opening them. */
export async function keepOpenedLinks(page: Page) {
  await page.evaluate(() => {
    const opened: string[] = [];
    (window as unknown as { opened: string[] }).opened = opened;
    window.open = (url?: string | URL) => {
      opened.push(String(url));
      return null;
    };
  });
}
export const openedLinks = (page: Page) =>
  page.evaluate(() => (window as unknown as { opened: string[] }).opened);

/** The records of a module table, read straight from the page's database. */
export function readTable(page: Page, table: string) {
  return page.evaluate(async (name) => {
    const db = await new Promise<IDBDatabase>((ok, ko) => {
      const r = indexedDB.open('orvane_com_orvane_sanctora');
      r.onsuccess = () => ok(r.result);
      r.onerror = () => ko(r.error);
    });
    const rows = await new Promise<Record<string, unknown>[]>((ok, ko) => {
      const r = db.transaction(name).objectStore(name).getAll();
      r.onsuccess = () => ok(r.result as Record<string, unknown>[]);
      r.onerror = () => ko(r.error);
    });
    // An open connection would hold back the page's own upgrade of the database.
    db.close();
    return rows;
  }, table);
}

/** Where the test's screenshots are kept: e2e/artefacts/captures/. */
export const captures = fileURLToPath(new URL('../artefacts/captures/', import.meta.url));
