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
