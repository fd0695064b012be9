import { test, expect } from '@playwright/test';
import { chmodSync, existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { installBridgeShim, startTestHost, type RunningTestHost } from '../support/testHost';
import { createOwner, loadSamples, openRegister } from './helpers';

// "WhatsApp ouvert…" only when the desktop host said it opened the link. The host's link
// opener is a script that writes the link down, or is missing, so that opening fails.

let home: string;

test.beforeAll(() => {
  home = mkdtempSync(path.join(tmpdir(), 'orvane-e2e-whatsapp-'));
  mkdirSync(path.join(home, 'bin'));
  const opener = path.join(home, 'bin', 'xdg-open');
  writeFileSync(opener, `#!/bin/sh\nprintf '%s\\n' "$1" >> "${path.join(home, 'ouverts.txt')}"\n`);
  chmodSync(opener, 0o755);
  mkdirSync(path.join(home, 'vide'));
});

test.afterAll(() => rmSync(home, { recursive: true, force: true }));

test.use({ viewport: { width: 1280, height: 800 } });

async function pressWhatsApp(page: import('@playwright/test').Page, host: RunningTestHost) {
  await page.addInitScript(installBridgeShim, host.token);
  await createOwner(page, 'Pasteur', `${host.baseUrl}/index.html`);
  await loadSamples(page);
  await openRegister(page, 'Fidèles, familles et baptêmes');
  await page
    .locator('tbody tr[data-id]')
    .filter({ hasText: 'FID-SNC-001' })
    .getByRole('button', { name: 'Ouvrir' })
    .click();
  await page.getByRole('button', { name: 'WhatsApp' }).click();
}

test('the host opens the member recap: the screen says WhatsApp was opened', async ({ page }) => {
  const host = await startTestHost({
    PATH: `${path.join(home, 'bin')}:${process.env.PATH}`,
    HOME: home,
    TMPDIR: home,
  });
  try {
    await pressWhatsApp(page, host);
    await expect(page.getByRole('status')).toContainText(
      'WhatsApp ouvert avec le récapitulatif de la fiche.',
    );
    const file = path.join(home, 'ouverts.txt');
    await expect.poll(() => existsSync(file)).toBe(true);
    const [link] = readFileSync(file, 'utf8').trim().split('\n');
    const url = new URL(link);
    expect(`${url.origin}${url.pathname}`).toBe('https://wa.me/242065123456');
    expect(url.searchParams.get('text')).not.toContain('comptage des offrandes');
  } finally {
    host.stop();
  }
});

test('the host cannot open it: the screen says so, never "WhatsApp ouvert"', async ({ page }) => {
  const host = await startTestHost({ PATH: path.join(home, 'vide'), HOME: home, TMPDIR: home });
  try {
    await page.addInitScript(() => {
      window.open = () => null;
    });
    await pressWhatsApp(page, host);
    const error = page.getByRole('alert');
    await expect(error).toContainText("WhatsApp n'a pas pu s'ouvrir :");
    await expect(page.getByText('WhatsApp ouvert')).toHaveCount(0);
  } finally {
    host.stop();
  }
});
