import { test, expect } from '@playwright/test';
import { createOwner } from './helpers';
import { textOf } from './pdfReading';

// The help screen and its printable guide.

const MODULE1_REQUIRED = [
  'Code fidèle',
  'Nom et prénom',
  'Téléphone',
  'Cellule / Quartier',
  'Ministère / Groupe',
  'Date accueil / baptême',
  'Personnes au foyer',
  'Engagement projet',
  'Déjà honoré',
  'Statut spirituel',
];

const MODULES = [
  ['Fidèles, familles et baptêmes', 'Fidèle / Membre'],
  ['Cultes, présences et événements', 'Culte / Réunion'],
  ['Dîmes, offrandes et projets', 'Dîme / Offrande'],
  ["Matériel, sono et biens d'église", 'Équipement église'],
  ['Caisse, dépenses et solidarité', 'Opération caisse église'],
];

test.use({ viewport: { width: 1280, height: 900 } });

test('getting started, the page of module 1 with its ten required labels in order', async ({
  page,
}) => {
  await createOwner(page);
  await page
    .getByRole('navigation', { name: 'Navigation' })
    .getByRole('button', { name: 'Aide interactive' })
    .click();
  await expect(
    page.getByRole('heading', {
      name: 'Aide interactive hors ligne — ORVANE Sanctora',
    }),
  ).toBeVisible();
  const cards = page.locator('.orvane-aide-cartes > li');
  await expect(cards.locator('h3')).toHaveText([
    'Travail 100 % hors ligne et données locales',
    'Mises à jour ponctuelles et journal des nouveautés',
    'Sauvegardes chiffrées et sécurité',
  ]);
  await expect(cards.nth(1).locator('strong')).toHaveText('Mises à jour');

  const pages = page.getByRole('group', { name: "Pages de l'aide" });
  await pages.getByRole('button', { name: 'Fidèles' }).click();
  await expect(pages.getByRole('button', { name: 'Fidèles' })).toHaveAttribute(
    'aria-pressed',
    'true',
  );
  await expect(
    page.getByRole('heading', {
      name: 'Module : Fidèles, familles et baptêmes',
    }),
  ).toBeVisible();
  const steps = page.locator('.orvane-aide-module ol > li');
  await expect(steps).toHaveCount(4);
  await expect(steps.nth(1)).toHaveText(
    `Renseignez les champs obligatoires : ${MODULE1_REQUIRED.join(', ')}.`,
  );
  await page.getByRole('button', { name: 'Ouvrir Fidèles, familles et baptêmes' }).click();
  await expect(page.getByRole('button', { name: 'Ajouter Fidèle / Membre' })).toBeVisible();

  await page.getByRole('navigation').getByRole('button', { name: 'Aide' }).click();
  await page.getByRole('button', { name: 'Ouvrir la Formation' }).click();
  await expect(page.locator('.orvane-barre-contexte strong')).toHaveText('Formation');
});

test('the guide PDF has its sections in catalogue order with six labels each', async ({ page }) => {
  await createOwner(page);
  await page.getByRole('navigation').getByRole('button', { name: 'Aide' }).click();
  await page.getByRole('button', { name: 'Guide PDF / Imprimer' }).click();
  const viewer = page.getByRole('dialog', {
    name: "Visualiseur PDF A4 : Guide d'utilisation hors ligne — ORVANE Sanctora",
  });
  await expect(viewer).toBeVisible();
  await expect(viewer.getByText('Manuel pratique pas-à-pas · Version 2.1.0')).toBeVisible();

  const downloading = page.waitForEvent('download');
  await viewer.getByRole('button', { name: 'Enregistrer PDF' }).click();
  const download = await downloading;
  expect(download.suggestedFilename()).toBe('Guide-Aide-snc.pdf');
  await expect(viewer.getByRole('status')).toHaveText('Fichier « Guide-Aide-snc.pdf » téléchargé.');
  const path = test.info().outputPath('guide.pdf');
  await download.saveAs(path);
  const text = textOf(path);
  expect(text).toContain("GUIDE D'UTILISATION HORS LIGNE — ORVANE SANCTORA");
  expect(text).toContain('Réf. : AIDE-SNC');
  expect(text).not.toContain('Signature et cachet');
  let from = text.indexOf('3. Sauvegardes chiffrées et verrouillage par code PIN');
  expect(from).toBeGreaterThan(text.indexOf('1. Travail 100 % hors ligne'));
  for (const [i, [nom, objet]] of MODULES.entries()) {
    const at = text.indexOf(`${4 + i}. Module : ${nom} (${objet})`, from);
    expect(at, nom).toBeGreaterThan(from);
    from = at;
  }
  expect(text).toContain(
    'Champs principaux : Code fidèle, Nom et prénom, Téléphone, Cellule / Quartier, Ministère / Groupe, Date accueil / baptême.',
  );

  // Another orientation rebuilds the guide; the file keeps its name.
  await viewer
    .getByRole('radiogroup', { name: 'Orientation A4' })
    .getByRole('radio', { name: 'Paysage' })
    .click();
  const again = page.waitForEvent('download');
  await viewer.getByRole('button', { name: 'Enregistrer PDF' }).click();
  expect((await again).suggestedFilename()).toBe('Guide-Aide-snc.pdf');
  await page.keyboard.press('Escape');
  await expect(viewer).toBeHidden();
});
