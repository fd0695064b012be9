import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import type { Page } from '@playwright/test';

/** Adds a built test harness (a module script) to the page. */
export async function addHarness(page: Page, name: string) {
  const path = fileURLToPath(new URL(`../harness/dist/${name}.js`, import.meta.url));
  await page.addScriptTag({ content: readFileSync(path, 'utf8'), type: 'module' });
  await page.waitForFunction(() => 'orvaneHarness' in window);
}

export const CHURCH = 'Église Béthel de Bacongo';
export const PIN = '042917';

/** First start: creates the owner account and lands on the dashboard. */
export async function createOwner(page: Page, identifiant = 'Pasteur') {
  await page.goto('/');
  await page.getByLabel('Identifiant du Propriétaire *').fill(identifiant);
  await page.getByLabel('Code PIN personnel (6 chiffres) *').fill(PIN);
  await page.getByRole('button', { name: 'Configurer ma structure' }).click();
  await page.getByLabel('Nom de votre structure').fill(CHURCH);
  await page.getByLabel('Nom complet du signataire').fill('Jean Mabiala');
  await page.getByRole('button', { name: 'Créer le compte et démarrer' }).click();
  await page.getByRole('heading', { name: `Tableau de bord — ${CHURCH}` }).waitFor();
}
