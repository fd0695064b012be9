import { test, expect } from '@playwright/test';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { installBridgeShim, startTestHost, type RunningTestHost } from '../support/testHost';
import { createOwner } from './helpers';

// A receipt saved as PDF from the viewer goes through the host into the Documents folder.

let home: string;
let host: RunningTestHost;

test.beforeAll(async () => {
  home = mkdtempSync(path.join(tmpdir(), 'orvane-e2e-pdf-'));
  host = await startTestHost({ PATH: process.env.PATH, HOME: home, TMPDIR: home });
});

test.afterAll(() => {
  host?.stop();
  rmSync(home, { recursive: true, force: true });
});

test('the viewer saves a receipt PDF into Documents through the host', async ({ page }) => {
  await page.addInitScript(installBridgeShim, host.token);
  await createOwner(page, 'Pasteur', `${host.baseUrl}/index.html`);
  await page.getByRole('button', { name: 'Charger des exemples (5 modules)' }).click();
  await page.getByRole('navigation').getByRole('button', { name: /Caisse/ }).first().click();
  await page
    .locator('tbody tr[data-id]')
    .filter({ hasText: 'CAI-SNC-401' })
    .getByRole('button', { name: 'Ouvrir' })
    .click();
  await page.getByRole('button', { name: 'Aperçu & PDF A4' }).click();
  const viewer = page.getByRole('dialog', { name: /^Visualiseur PDF A4/ });
  await viewer.getByRole('button', { name: 'Enregistrer PDF' }).click();

  const folder = path.join(home, 'Documents', 'ORVANE Sanctora');
  const status = viewer.getByRole('status');
  await expect(status).toContainText(folder);
  const files = readdirSync(folder).filter((f) => /^module5-portrait-\d+\.pdf$/.test(f));
  expect(files).toHaveLength(1);
  await expect(status).toContainText(path.join(folder, files[0]));
  const saved = path.join(folder, files[0]);
  const text = execFileSync('pdftotext', [saved, '-'], { encoding: 'utf8' }).replace(/\s+/g, ' ');
  expect(text).toContain('Arrêté le présent document à la somme de :');
  expect(text).toContain('A4 Portrait · Page 1 sur 1');
});
