import { test, expect, type Download, type Page } from '@playwright/test';
import { execFileSync } from 'node:child_process';
import { CHURCH, createOwner } from './helpers';
import { pageSize, textOf } from './pdfReading';

// The settings screen as the owner uses it, and what the next documents show.

const info = (page: Page) => page.locator('.orvane-barre-info [role="status"]');

async function openSettings(page: Page) {
  await page.getByRole('button', { name: 'Paramètres', exact: true }).click();
  await expect(page.getByRole('tablist', { name: 'Rubriques des paramètres' })).toBeVisible();
}

/** An image drawn by the page itself, in the format asked ("image/webp"...), as bytes. */
async function drawnImage(page: Page, type: string, width: number, height: number) {
  const base64 = await page.evaluate(
    ({ type, width, height }) => {
      const canvas = document.createElement('canvas');
      canvas.width = width;
      canvas.height = height;
      const c = canvas.getContext('2d')!;
      c.fillStyle = '#1D3F91';
      c.fillRect(0, 0, width, height);
      c.fillStyle = '#E8A808';
      c.fillRect(width / 4, height / 4, width / 2, height / 2);
      return canvas.toDataURL(type).split(',')[1];
    },
    { type, width, height },
  );
  return Buffer.from(base64, 'base64');
}

async function choose(
  page: Page,
  button: string,
  file: { name: string; mimeType: string; buffer: Buffer },
) {
  const chooser = page.waitForEvent('filechooser');
  await page.getByRole('button', { name: button }).click();
  await (await chooser).setFiles(file);
}

async function savedPdf(download: Download, name: string): Promise<string> {
  const path = test.info().outputPath(name);
  await download.saveAs(path);
  return path;
}

/** Opens the first member's sheet in the viewer and saves its PDF. */
async function memberSheetPdf(page: Page, name: string) {
  await page
    .getByRole('navigation')
    .getByRole('button', { name: /Fidèles/ })
    .first()
    .click();
  await page
    .locator('table.orvane-table-liste tbody tr[data-id]')
    .first()
    .getByRole('button', { name: 'Ouvrir' })
    .click();
  await page.getByRole('button', { name: 'Aperçu & PDF A4' }).click();
  const viewer = page.getByRole('dialog', { name: /^Visualiseur PDF A4/ });
  await expect(viewer).toBeVisible();
  const downloading = page.waitForEvent('download');
  await viewer.getByRole('button', { name: 'Enregistrer PDF' }).click();
  const path = await savedPdf(await downloading, name);
  const orientation = await viewer
    .getByRole('radiogroup', { name: 'Orientation A4' })
    .getByRole('radio', { checked: true })
    .textContent();
  await viewer.getByRole('button', { name: 'Fermer le visualiseur documentaire' }).click();
  return { path, orientation };
}

test.use({ viewport: { width: 1280, height: 900 } });

test('identity, logo and orientation set in the settings show on the next document', async ({
  page,
}) => {
  await createOwner(page);
  await page.getByRole('button', { name: 'Charger des exemples (5 modules)' }).click();

  // The first document carries what the owner typed at first start.
  const first = await memberSheetPdf(page, 'avant.pdf');
  expect(first.orientation).toBe('Portrait');
  const before = textOf(first.path);
  expect(before).toContain(CHURCH);
  expect(before).toContain('Jean Mabiala');
  expect(before).not.toContain('Mon Entreprise');

  await openSettings(page);
  await page.getByLabel('Entreprise *').fill('Assemblée Évangélique de Tié-Tié');
  await page.getByLabel('Signataire', { exact: true }).fill('Paul Loemba');
  await page.getByLabel('Fonction', { exact: true }).fill('Pasteur principal');
  await page.getByLabel('Pays & devise').selectOption({ label: 'Cameroun (+237 — FCFA)' });
  await expect(page.getByLabel('Mentions en-tête A4')).toHaveValue('Cameroun\nDevise : FCFA (XAF)');
  await page.getByRole('button', { name: "Enregistrer l'identité" }).click();
  await expect(info(page)).toHaveText('Identité et préférences documentaires enregistrées.');
  await page.getByRole('button', { name: 'Fermer', exact: true }).click();
  await expect(info(page)).toHaveCount(0);

  // A WebP logo: redrawn as PNG, previewed, and switched on for documents.
  const webp = await drawnImage(page, 'image/webp', 240, 120);
  expect(webp.subarray(8, 12).toString('latin1')).toBe('WEBP');
  await choose(page, 'Importer mon logo', {
    name: 'logo.webp',
    mimeType: 'image/webp',
    buffer: webp,
  });
  await expect(info(page)).toHaveText('Visuel importé et activé pour vos documents A4.');
  await expect(page.getByRole('img', { name: 'Logo importé' })).toHaveAttribute(
    'src',
    /^data:image\/png;base64,/,
  );
  await expect(page.getByLabel('Afficher mon logo sur les PDF')).toBeChecked();

  const sheets = page.getByRole('group', { name: 'Fiches individuelles' });
  await sheets.getByRole('radio', { name: 'Paysage' }).click();
  await expect(info(page)).toHaveText(
    'Orientation des fiches individuelles enregistrée : Paysage.',
  );

  const after = await memberSheetPdf(page, 'apres.pdf');
  expect(after.orientation).toBe('Paysage');
  expect(pageSize(after.path)).toMatch(/^841\.8\d? x 595\.2\d? pts/);
  const text = textOf(after.path);
  expect(text).toContain('Assemblée Évangélique de Tié-Tié');
  expect(text).toContain('Paul Loemba');
  expect(text).toContain('Pasteur principal');
  expect(text).toContain('Cameroun Devise : FCFA (XAF)');
  expect(text).not.toContain(CHURCH);
  // The logo is in the PDF, at the size it was drawn.
  const images = execFileSync('pdfimages', ['-list', after.path], {
    encoding: 'utf8',
  });
  const shown = images.split('\n').filter((l) => /^\s*\d+\s+\d+\s+image\s/.test(l));
  expect(shown).toHaveLength(1);
  expect(shown[0]).toMatch(/^\s*1\s+\d+\s+image\s+240\s+120\s/);

  // The recommended orientations come back.
  await openSettings(page);
  await page
    .getByRole('button', {
      name: 'Rétablir les recommandations (Portrait / Paysage)',
    })
    .click();
  await expect(info(page)).toHaveText(
    'Orientations recommandées rétablies (Portrait pour fiches, Paysage pour états et fiches vierges).',
  );
  await expect(sheets.getByRole('radio', { name: 'Portrait' })).toHaveAttribute(
    'aria-checked',
    'true',
  );
  expect((await memberSheetPdf(page, 'reset.pdf')).orientation).toBe('Portrait');

  // Stored: the next start reads the same identity.
  await page.reload();
  await expect(
    page.getByRole('heading', {
      name: 'Tableau de bord — Assemblée Évangélique de Tié-Tié',
    }),
  ).toBeVisible();
});

test('identity edits left unsaved are used by documents of this session only', async ({ page }) => {
  await createOwner(page);
  await openSettings(page);
  await page.getByLabel('Entreprise *').fill('Paroisse provisoire');
  await page.getByRole('main').getByRole('button', { name: 'Tableau de bord', exact: true }).click();
  await expect(
    page.getByRole('heading', {
      name: 'Tableau de bord — Paroisse provisoire',
    }),
  ).toBeVisible();
  await page.reload();
  await expect(page.getByRole('heading', { name: `Tableau de bord — ${CHURCH}` })).toBeVisible();
});

test('images refused: too heavy, not an image; handwriting keeps the images stored', async ({
  page,
}) => {
  await createOwner(page);
  await openSettings(page);
  await page.getByRole('tab', { name: 'Visuels A4' }).click();
  await expect(page.getByRole('button', { name: "Enregistrer l'identité" })).toHaveCount(0);
  await expect(page.getByRole('button', { name: 'Tout afficher' })).toBeVisible();

  const heavy = Buffer.alloc(2 * 1024 * 1024 + 1);
  (await drawnImage(page, 'image/png', 8, 8)).copy(heavy);
  await choose(page, 'Importer ma signature', {
    name: 'signature.png',
    mimeType: 'image/png',
    buffer: heavy,
  });
  await expect(info(page)).toHaveText(
    'Image trop lourde : choisissez un fichier de 2 Mo au plus (PNG, JPEG ou WebP).',
  );
  await choose(page, 'Importer mon cachet', {
    name: 'cachet.png',
    mimeType: 'image/png',
    buffer: Buffer.from('Ceci est une note, pas une image.'),
  });
  await expect(info(page)).toHaveText("Ce fichier n'est pas une image PNG, JPEG ou WebP.");
  const damaged = Buffer.concat([(await drawnImage(page, 'image/png', 8, 8)).subarray(0, 40)]);
  await choose(page, 'Importer mon cachet', {
    name: 'cachet.png',
    mimeType: 'image/png',
    buffer: damaged,
  });
  await expect(info(page)).toHaveText('Impossible de charger ce fichier image.');
  await expect(page.getByRole('img', { name: 'Cachet importé' })).toHaveCount(0);

  const jpeg = await drawnImage(page, 'image/jpeg', 100, 60);
  await choose(page, 'Importer ma signature', {
    name: 'sig.jpg',
    mimeType: 'image/jpeg',
    buffer: jpeg,
  });
  await expect(info(page)).toHaveText('Visuel importé et activé pour vos documents A4.');
  await expect(page.getByRole('img', { name: 'Signature importée' })).toHaveAttribute(
    'src',
    /^data:image\/jpeg;base64,/,
  );
  await page.getByRole('button', { name: 'Retour au manuscrit' }).click();
  await expect(info(page)).toHaveText(
    'Retour au manuscrit activé : vos documents laissent un espace libre pour signature manuelle.',
  );
  await expect(page.getByLabel('Apposer ma signature')).not.toBeChecked();
  await expect(page.getByRole('img', { name: 'Signature importée' })).toBeVisible();

  // Ticking and unticking a flag saves twice, each save with its journal entry.
  await page.getByLabel('Apposer ma signature').check();
  await expect(info(page)).toHaveText('Identité et préférences documentaires enregistrées.');
  await page.getByLabel('Apposer ma signature').uncheck();
  await expect(page.getByLabel('Apposer ma signature')).not.toBeChecked();
  await page.getByRole('navigation').getByRole('button', { name: "Journal d'audit" }).click();
  const actions = page.locator('.orvane-journal-table tbody tr td:nth-child(3)');
  await expect(actions.first()).toHaveText('MAJ_PARAMETRES');
  // Signature import, handwriting, tick, untick.
  await expect(actions.filter({ hasText: 'MAJ_PARAMETRES' })).toHaveCount(4);
  // Entering the screen again shows every section.
  await page.getByRole('button', { name: 'Paramètres', exact: true }).click();
  await expect(page.getByRole('button', { name: "Enregistrer l'identité" })).toBeVisible();
  await page.getByRole('tab', { name: 'Visuels A4' }).click();
  await expect(page.getByRole('button', { name: "Enregistrer l'identité" })).toHaveCount(0);
  await page.getByRole('tab', { name: 'Visuels A4' }).click();
  await expect(page.getByRole('button', { name: "Enregistrer l'identité" })).toBeVisible();
});

test('the Democratic Republic of the Congo brings its currency to amounts and words', async ({
  page,
}) => {
  await createOwner(page);
  await page.getByRole('button', { name: 'Charger des exemples (5 modules)' }).click();
  await openSettings(page);
  await page
    .getByLabel('Pays & devise')
    .selectOption({ label: 'République démocratique du Congo (+243 — CDF)' });
  await expect(page.getByLabel('Mentions en-tête A4')).toHaveValue(
    'République démocratique du Congo\nDevise : CDF (CDF)',
  );
  await page.getByRole('button', { name: "Enregistrer l'identité" }).click();
  await expect(info(page)).toHaveText('Identité et préférences documentaires enregistrées.');
  await page
    .getByRole('navigation')
    .getByRole('button', { name: /Caisse/ })
    .first()
    .click();
  const entry = page.locator('table.orvane-table-liste tbody tr[data-id]', {
    hasText: 'CAI-SNC-401',
  });
  await entry.getByRole('button', { name: 'Ouvrir' }).click();
  await expect(page.getByText(/^193\s500\sCDF$/).first()).toBeVisible();
  await page.getByRole('button', { name: 'Aperçu & PDF A4' }).click();
  const viewer = page.getByRole('dialog', { name: /^Visualiseur PDF A4/ });
  const downloading = page.waitForEvent('download');
  await viewer.getByRole('button', { name: 'Enregistrer PDF' }).click();
  const text = textOf(await savedPdf(await downloading, 'cdf.pdf'));
  expect(text).toContain('193 500 CDF');
  expect(text).toContain('Cent quatre-vingt-treize mille cinq cents francs congolais');
  expect(text).toContain('République démocratique du Congo Devise : CDF (CDF)');
});

test('display sliders apply at once; samples are generated and erased from the settings', async ({
  page,
}) => {
  await createOwner(page);
  await openSettings(page);
  const height = page.getByLabel(/^Hauteur \(\d+\spx\)$/);
  await expect(height).toHaveValue('44');
  await height.fill('52');
  await expect(page.getByText('Hauteur (52 px)')).toBeVisible();
  const sample = page.getByLabel('Exemple de libellé');
  await expect(sample).toHaveValue(
    'Saisie confortable 16\u00A0px — hauteur et espacement appliqués',
  );
  expect(await sample.evaluate((e) => e.getBoundingClientRect().height)).toBeCloseTo(52, 0);
  await page.getByRole('button', { name: 'Rétablir les valeurs par défaut' }).click();
  await expect(page.getByText('Hauteur (44 px)')).toBeVisible();

  await expect(page.getByRole('button', { name: 'Exporter sauvegarde AES-256-GCM' })).toBeVisible();
  await page.getByRole('button', { name: 'Générer des exemples' }).click();
  await expect(info(page)).toHaveText('15 exemples créés.');
  await page.getByRole('button', { name: 'Générer des exemples' }).click();
  await expect(info(page)).toHaveText('0 exemple créé.');
  await page.getByRole('button', { name: 'Effacer les exemples' }).click();
  await expect(info(page)).toHaveText(
    '15 exemples supprimés (vos fiches réelles sont préservées).',
  );
  await page.getByRole('main').getByRole('button', { name: 'Mises à jour', exact: true }).click();
  await expect(page.locator('.orvane-barre-contexte strong')).toHaveText('Mises à jour');
});

test.describe('phone 390 × 844', () => {
  test.use({ viewport: { width: 390, height: 844 }, hasTouch: true });

  test('sizes read in dp', async ({ page }) => {
    await createOwner(page);
    await page.getByRole('button', { name: 'Paramètres', exact: true }).click();
    await expect(page.getByText('Hauteur (40 dp)')).toBeVisible();
    await expect(page.getByLabel('Exemple de libellé')).toHaveValue(
      'Saisie 40\u00A0dp / 2\u00A0dp — compacte et confortable',
    );
    await expect(page.getByRole('button', { name: 'Rétablir (40 dp / 2 dp)' })).toBeVisible();
  });
});
