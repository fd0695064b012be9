import { test, expect, type Browser, type Page } from '@playwright/test';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { createOwner, readTable } from './helpers';

// Two installations, each its own browser profile, exchange their registers through sync
// package files: deletions follow, records changed on both sides are settled one by one.

const NBSP = '\u00a0';
let folder: string;

test.beforeAll(() => {
  folder = mkdtempSync(path.join(tmpdir(), 'orvane-e2e-paquets-'));
});

test.afterAll(() => rmSync(folder, { recursive: true, force: true }));

async function profile(browser: Browser, owner: string): Promise<Page> {
  const context = await browser.newContext({
    viewport: { width: 1280, height: 800 },
  });
  const page = await context.newPage();
  await createOwner(page, owner);
  return page;
}

const nav = (page: Page, name: string | RegExp) =>
  page.getByRole('navigation').getByRole('button', { name }).first().click();

async function exportPackage(page: Page, name: string): Promise<string> {
  await nav(page, /^Équipe/);
  const download = page.waitForEvent('download');
  await page.getByRole('button', { name: 'Exporter paquet sync (.json)' }).click();
  const file = await download;
  expect(file.suggestedFilename()).toMatch(/^sync-snc-\d+\.json$/);
  const target = path.join(folder, name);
  await file.saveAs(target);
  await expect(page.getByText(/^Paquet de synchronisation exporté \(incluant/)).toBeVisible();
  return target;
}

async function importPackage(page: Page, file: string) {
  await nav(page, /^Équipe/);
  await page.getByLabel('Importer paquet sync (.json)').setInputFiles(file);
}

const memberRows = (page: Page) => page.locator('tbody tr[data-id]');

async function editMember(page: Page, name: string, field: RegExp, value: string) {
  await nav(page, /Fidèles/);
  await memberRows(page).filter({ hasText: name }).getByRole('button', { name: 'Ouvrir' }).click();
  await page.getByRole('button', { name: 'Modifier', exact: true }).click();
  await page.getByLabel(field).fill(value);
  await page.getByRole('button', { name: 'Mettre à jour' }).click();
  await expect(page.getByText('Modifications enregistrées.')).toBeVisible();
}

test('a package moves records between profiles; one conflict settled each way', async ({
  browser,
}) => {
  test.setTimeout(120_000);
  const a = await profile(browser, 'Pasteur');
  await a.getByRole('button', { name: 'Charger des exemples (5 modules)' }).click();
  await expect(a.getByTestId('total-enregistrements')).toHaveText('15');
  const first = await exportPackage(a, 'premier.json');
  const pkg = JSON.parse(readFileSync(first, 'utf8')) as Record<string, unknown>;
  expect(Object.keys(pkg)).toEqual([
    'version_format',
    'appareil_emetteur',
    'genere_le',
    'tables',
    'tombstones',
  ]);
  expect(pkg.appareil_emetteur).toMatch(/^SNC-[0-9A-F]{8}$/);

  // The second profile takes everything.
  const b = await profile(browser, 'Secretaire');
  await importPackage(b, first);
  await expect(
    b.getByText(
      `Synchronisation${NBSP}: 15${NBSP}ajoutés, 0${NBSP}mis à jour, 0${NBSP}supprimé, 0${NBSP}conflit à arbitrer.`,
    ),
  ).toBeVisible();
  await nav(b, 'Tableau de bord');
  await expect(b.getByTestId('total-enregistrements')).toHaveText('15');

  // Both sides change the same two members; the second profile also deletes one.
  await editMember(a, 'Diacre Albert', /^Téléphone/, '+242 06 100 00 01');
  await editMember(a, 'Sœur Grâce Mboungou', /^Téléphone/, '+242 05 100 00 02');
  await editMember(b, 'Diacre Albert', /^Téléphone/, '+242 06 200 00 01');
  await editMember(b, 'Sœur Grâce Mboungou', /^Téléphone/, '+242 05 200 00 02');
  await nav(b, /Fidèles/);
  await memberRows(b).filter({ hasText: 'Frère Daniel Okemba' }).getByRole('checkbox').check();
  await b.getByRole('button', { name: 'Supprimer (1)' }).click();
  await b.getByRole('button', { name: 'Confirmer la suppression' }).click();
  const second = await exportPackage(b, 'second.json');

  await importPackage(a, second);
  await expect(
    a.getByText(
      `Synchronisation${NBSP}: 0${NBSP}ajouté, 0${NBSP}mis à jour, 1${NBSP}supprimé, 2${NBSP}conflits à arbitrer.`,
    ),
  ).toBeVisible();
  const dialog = a.getByRole('dialog', {
    name: 'Résolution de conflit de synchronisation',
  });
  await expect(dialog.getByRole('heading')).toHaveText('Conflit de synchronisation (2 restants)');
  await expect(dialog).toContainText(
    `Module${NBSP}: Fidèles, familles et baptêmes · Fiche ex-module1-1`,
  );
  await expect(dialog.getByText('Conflit paquet local (.json)')).toBeVisible();
  await expect(dialog.getByRole('columnheader', { name: 'Ma version locale (v2)' })).toBeVisible();
  const phoneRow = dialog.locator('tr[data-cle="telephone"]');
  await expect(phoneRow).toHaveClass(/orvane-conflit-difference/);
  await expect(phoneRow).toContainText('+242 06 100 00 01');
  await expect(phoneRow).toContainText('+242 06 200 00 01');
  await expect(dialog.locator('tr[data-cle="nom_complet"]')).not.toHaveClass(/difference/);

  await dialog.getByRole('button', { name: 'Garder ma version locale' }).click();
  await expect(
    a.getByText('Conflit résolu sur ex-module1 (version locale conservée).'),
  ).toBeVisible();
  await expect(dialog.getByRole('heading')).toHaveText('Conflit de synchronisation (1 restant)');
  await expect(dialog).toContainText('Fiche ex-module1-2');
  await dialog.getByRole('button', { name: 'Prendre la version distante' }).click();
  await expect(dialog).toBeHidden();
  await expect(
    a.getByText('Conflit résolu sur ex-module1 (version distante appliquée).'),
  ).toBeVisible();

  // The registers of the first profile: its own phone kept, the other one taken, the
  // deleted member gone, each settled record at version 3.
  await nav(a, /Fidèles/);
  await expect(memberRows(a)).toHaveCount(2);
  for (const [name, phone] of [
    ['Diacre Albert', '+242 06 100 00 01'],
    ['Sœur Grâce', '+242 05 200 00 02'],
  ]) {
    await memberRows(a).filter({ hasText: name }).getByRole('button', { name: 'Ouvrir' }).click();
    await expect(a.getByText(phone)).toBeVisible();
    await a.getByRole('button', { name: 'Fermer', exact: true }).click();
  }
  const settled = await readTable(a, 'fideles_eglise');
  expect(settled.map((r) => r.version_enregistrement)).toEqual([3, 3]);

  // The audit journal names both choices.
  await nav(a, /^Journal d'audit/);
  await expect(a.getByRole('cell', { name: 'CONFLIT_RESOLU_LOCAL' })).toBeVisible();
  await expect(a.getByRole('cell', { name: 'CONFLIT_RESOLU_DISTANT' })).toBeVisible();
  await expect(a.getByRole('cell', { name: 'SYNC_TOMBSTONES' })).toBeVisible();

  // Importing its own package again changes nothing.
  const own = await exportPackage(a, 'propre.json');
  await importPackage(a, own);
  await expect(
    a.getByText(
      `Synchronisation${NBSP}: 0${NBSP}ajouté, 0${NBSP}mis à jour, 0${NBSP}supprimé, 0${NBSP}conflit à arbitrer.`,
    ),
  ).toBeVisible();
  await expect(dialog).toHaveCount(0);
});

test('"Reporter" puts every pending conflict aside; a backup file is refused as a package', async ({
  browser,
}) => {
  const a = await profile(browser, 'Pasteur');
  await a.getByRole('button', { name: 'Charger des exemples (5 modules)' }).click();
  await expect(a.getByTestId('total-enregistrements')).toHaveText('15');
  const mine = await exportPackage(a, 'reporter.json');
  // The same package with three member records changed at the same version.
  const pkg = JSON.parse(readFileSync(mine, 'utf8')) as {
    tables: Record<string, Record<string, unknown>[]>;
  };
  for (const record of pkg.tables.fideles_eglise) record.profession = 'Enseignant';
  await a.getByLabel('Importer paquet sync (.json)').setInputFiles({
    name: 'modifie.json',
    mimeType: 'application/json',
    buffer: Buffer.from(JSON.stringify(pkg)),
  });
  const dialog = a.getByRole('dialog', {
    name: 'Résolution de conflit de synchronisation',
  });
  await expect(dialog.getByRole('heading')).toHaveText('Conflit de synchronisation (3 restants)');
  await expect(dialog.locator('tr[data-cle="profession"] th')).toHaveText('profession');
  await dialog.getByRole('button', { name: 'Reporter' }).click();
  await expect(dialog).toHaveCount(0);
  // The back button puts them aside too, and leaves the screen where it is.
  await a.getByLabel('Importer paquet sync (.json)').setInputFiles({
    name: 'modifie.json',
    mimeType: 'application/json',
    buffer: Buffer.from(JSON.stringify(pkg)),
  });
  await expect(dialog.getByRole('heading')).toHaveText('Conflit de synchronisation (3 restants)');
  await a.goBack();
  await expect(dialog).toHaveCount(0);
  await expect(a.getByRole('heading', { name: 'Synchronisation par fichier' })).toBeVisible();

  await a.getByLabel('Importer paquet sync (.json)').setInputFiles({
    name: 'snc-sauvegarde-1.orvane.json',
    mimeType: 'application/json',
    buffer: Buffer.from(JSON.stringify({ version: 1, sel: [], iv: [], donnees: [] })),
  });
  await expect(a.getByRole('alert')).toContainText(
    'Ce fichier est une sauvegarde chiffrée, pas un paquet de synchronisation',
  );
});
