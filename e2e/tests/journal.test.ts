import { test, expect, type Page } from '@playwright/test';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { addHarness, CHURCH, createOwner } from './helpers';

// The audit journal screen over the application's own database in Chromium.

type StoreHarness = {
  orvaneHarness: {
    open(name: string): Promise<import('../../ui/src/store/recordStore').RecordStore>;
  };
};

const DATABASE = 'orvane_com_orvane_sanctora';

let folder: string;
test.beforeAll(() => {
  folder = mkdtempSync(join(tmpdir(), 'orvane-journal-'));
});
test.afterAll(() => rmSync(folder, { recursive: true, force: true }));

test.use({ viewport: { width: 1280, height: 900 } });

/** Appends `count` entries through the record store, targets "essai-1" … "essai-<count>". */
async function appendEntries(page: Page, count: number) {
  await addHarness(page, 'store-harness');
  await page.evaluate(
    async ({ name, count }) => {
      const store = await (window as unknown as StoreHarness).orvaneHarness.open(name);
      for (let i = 1; i <= count; i++)
        await store.appendJournalEntry('Pasteur', 'MODIFICATION', `essai-${i}`, 'version=1');
      store.db.close();
    },
    { name: DATABASE, count },
  );
}

/** Changes one field of the entry that targets `cible`, straight in IndexedDB. */
async function alterEntry(page: Page, cible: string) {
  await addHarness(page, 'store-harness');
  await page.evaluate(
    async ({ name, cible }) => {
      const store = await (window as unknown as StoreHarness).orvaneHarness.open(name);
      const entries = await store.db.getAll('journal');
      const entry = entries.find((e: { cible?: unknown }) => e.cible === cible);
      await store.db.put('journal', { ...entry, details: `${entry.details}!` });
      store.db.close();
    },
    { name: DATABASE, cible },
  );
}

async function openJournal(page: Page) {
  await page
    .getByRole('navigation', { name: 'Navigation' })
    .getByRole('button', { name: "Journal d'audit" })
    .click();
  await expect(page.getByRole('button', { name: "Vérifier l'intégrité SHA-256" })).toBeVisible();
}

test('lists the last 80 entries, copies a fingerprint, verifies, finds an altered entry, prints', async ({
  page,
  context,
}) => {
  await context.grantPermissions(['clipboard-read', 'clipboard-write']);
  await createOwner(page);
  await appendEntries(page, 90);
  await page.reload();
  await openJournal(page);

  // 92 entries (the set-up, its recovery code and 90 more): the 80 newest, newest first.
  const rows = page.locator('.orvane-journal-table tbody tr');
  await expect(rows).toHaveCount(80);
  const cells = (i: number) => rows.nth(i).locator('td');
  await expect(cells(0).nth(3)).toHaveText('essai-90');
  await expect(cells(79).nth(3)).toHaveText('essai-11');
  await expect(cells(0).nth(0)).toHaveText(/^\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}$/);
  await expect(cells(0).nth(1)).toHaveText('Pasteur');
  await expect(cells(0).nth(2)).toHaveText('MODIFICATION');

  // The fingerprint copies the whole hash and says "Copié" for a moment.
  const newest = await page.evaluate(async (name) => {
    const open = indexedDB.open(name);
    const db: IDBDatabase = await new Promise((ok) => (open.onsuccess = () => ok(open.result)));
    const all: { cible: string; hash_courant: string }[] = await new Promise((ok) => {
      const r = db.transaction('journal').objectStore('journal').getAll();
      r.onsuccess = () => ok(r.result);
    });
    db.close();
    return all.find((e) => e.cible === 'essai-90')!.hash_courant;
  }, DATABASE);
  const print = cells(0).nth(4).getByRole('button');
  await expect(print).toHaveText(newest.slice(0, 10));
  await print.click();
  await expect(print).toHaveText('Copié');
  expect(await page.evaluate(() => navigator.clipboard.readText())).toBe(newest);
  await expect(print).toHaveText(newest.slice(0, 10), { timeout: 4000 });

  const verify = page.getByRole('button', {
    name: "Vérifier l'intégrité SHA-256",
  });
  await verify.click();
  await expect(page.getByRole('status')).toHaveText('Chaîne SHA-256 intacte (92 entrées).');

  // The document of the listed entries, with the verification as its subtitle.
  await page.getByRole('button', { name: 'Aperçu & PDF A4' }).click();
  const viewer = page.getByRole('dialog', {
    name: "Visualiseur PDF A4 : Journal d'audit chaîné SHA-256",
  });
  await expect(viewer).toContainText('essai-90');
  const download = page.waitForEvent('download');
  await viewer.getByRole('button', { name: 'Enregistrer PDF' }).click();
  const file = await download;
  expect(file.suggestedFilename()).toBe('Journal-Audit-SHA256-snc-landscape.pdf');
  const pdf = join(folder, 'journal.pdf');
  await file.saveAs(pdf);
  const text = execFileSync('pdftotext', [pdf, '-'], {
    encoding: 'utf8',
  }).replace(/\s+/g, ' ');
  for (const expected of [
    "JOURNAL D'AUDIT CHAÎNÉ SHA-256",
    'Chaîne SHA-256 intacte (92 entrées).',
    'AUD-SNC',
    CHURCH,
    'Empreinte SHA-256',
    'essai-90',
    'essai-11',
    newest.slice(0, 16),
    'A4 Paysage · Page 1 sur',
  ])
    expect(text).toContain(expected);
  expect(text).not.toContain('essai-10 ');
  expect(execFileSync('pdfinfo', [pdf], { encoding: 'utf8' })).toMatch(
    /Page size:\s+841\.89 x 595\.28/,
  );
  await page.keyboard.press('Escape');
  await expect(viewer).toHaveCount(0);

  // "Imprimer" prints at once, in landscape, through the hidden frame.
  await page.evaluate(() => {
    new MutationObserver(() => {
      const frame = document.querySelector('iframe');
      if (frame?.contentWindow)
        frame.contentWindow.print = () => {
          const css = frame.contentDocument?.documentElement.outerHTML ?? '';
          document.body.setAttribute(
            'data-printed',
            /size: A4 landscape/.test(css) ? 'paysage' : '?',
          );
        };
    }).observe(document.body, { childList: true });
  });
  await page.getByRole('button', { name: 'Imprimer', exact: true }).click();
  await expect(page.getByRole('status')).toHaveText(
    "Fenêtre d'impression ouverte (A4 paysage) : choisissez l'imprimante puis validez.",
  );
  await expect(page.locator('body[data-printed="paysage"]')).toHaveCount(1);

  // One entry altered in IndexedDB: its place in the chain is reported.
  await alterEntry(page, 'essai-88');
  await verify.click();
  await expect(page.getByRole('alert')).toHaveText("Anomalie détectée à l'index 89.");
});
