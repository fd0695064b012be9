import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import type { Page } from '@playwright/test';

/** Adds a built test harness (a module script) to the page. */
export async function addHarness(page: Page, name: string) {
  const path = fileURLToPath(new URL(`../harness/dist/${name}.js`, import.meta.url));
  await page.addScriptTag({ content: readFileSync(path, 'utf8'), type: 'module' });
  await page.waitForFunction(() => 'orvaneHarness' in window);
}
