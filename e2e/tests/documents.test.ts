import { test, expect, type Page } from '@playwright/test';
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import type { Description } from './documentsHarness';
import { addHarness } from './helpers';
import { pageCount, pageSize, pdfFolder, textOf } from './pdfReading';

// Documents produced in Chromium, read back with poppler's pdftotext and pdfinfo.

const files = pdfFolder();
test.afterAll(() => files.remove());

test.beforeEach(async ({ page }) => {
  await page.goto('/');
  await addHarness(page, 'documents-harness', 'orvaneDocuments');
  await page.addStyleTag({ url: '/__harness__/orvane-sanctora-ui.css' });
});

const cashRecord = {
  id: 'a1b2c3d4e5f6',
  reference_mvt: 'CAI-SNC-401',
  date_mvt: '22/11/2026',
  type_mouvement: 'Entrée',
  rubrique_caisse: 'Offrandes & Dîmes culte',
  designation: 'Versement en caisse offrandes + dîmes culte du 22/11',
  mode_paiement: 'Espèces',
  montant_mvt: 193500,
  statut: 'Encaissé',
  observations: 'Bordereau co-signé par le Pasteur et deux diacres trésoriers.',
};

type Builder = 'sheet' | 'list' | 'blank';

/** Builds a document in the page with one of the harness builders and writes its PDF. */
async function pdfOf(page: Page, builder: Builder, ...args: unknown[]) {
  const base64 = await page.evaluate(
    ({ builder, args }) => {
      const h = window.orvaneDocuments;
      const build = h[builder] as (...a: unknown[]) => Description;
      return h.pdf(build(...args));
    },
    { builder, args },
  );
  return files.write(base64);
}

test('a cash-box sheet carries the amount in words; a tithe sheet does not', async ({ page }) => {
  const cash = await pdfOf(page, 'sheet', 'module5', cashRecord, 'portrait');
  expect(pageSize(cash)).toMatch(/^595\.2\d? x 841\.8\d? pts/);
  const text = textOf(cash);
  expect(text).toContain('OPÉRATION CAISSE ÉGLISE');
  expect(text).toContain('Réf. : CAI-SNC-401');
  expect(text).toContain(
    'Arrêté le présent document à la somme de : Cent quatre-vingt-treize mille cinq cents francs CFA.',
  );
  expect(text).toContain('193 500 FCFA');
  expect(text).toContain('Signature et cachet');
  expect(text).toContain('A4 Portrait · Page 1 sur 1');

  const tithe = await pdfOf(
    page,
    'sheet',
    'module3',
    {
      id: 'r1',
      reference_recu: 'REC-2026-1',
      montant_verse: 45000,
      statut: 'Encaissé',
    },
    'portrait',
  );
  const titheText = textOf(tithe);
  expect(titheText).toContain('DÎME / OFFRANDE');
  expect(titheText).toContain('45 000 FCFA');
  expect(titheText).not.toContain('Arrêté le présent document');
});

test('a 40-row landscape list repeats its header on every page and numbers the pages', async ({
  page,
}) => {
  const records = Array.from({ length: 40 }, (_, i) => ({
    id: `id-${i}`,
    reference_mvt: `CAI-${String(i + 1).padStart(3, '0')}`,
    date_mvt: '01/12/2026',
    type_mouvement: 'Entrée',
    designation: `Quête ${i + 1}`,
    montant_mvt: 1000,
  }));
  const path = await pdfOf(page, 'list', 'module5', records, 'landscape');
  expect(pageSize(path)).toMatch(/^841\.8\d? x 595\.2\d? pts/);
  const pages = pageCount(path);
  // Twenty one-line rows fill the first landscape page, one less the next ones (under the
  // running header). The totals row follows the fortieth row; the signature block, which
  // does not fit on page 2, takes the last two rows with it to page 3.
  expect(pages).toBe(3);
  const seen: string[][] = [];
  for (let p = 1; p <= pages; p++) {
    const text = textOf(path, p);
    const rows = text.match(/CAI-\d{3}/g) ?? [];
    expect(text).toContain('Réf. pièce');
    expect(text).toContain(`A4 Paysage · Page ${p} sur ${pages}`);
    if (p > 1) expect(text).toMatch(/^\s*Église Béthel de Moungali Date : \d\d\/\d\d\/\d{4} /);
    seen.push(rows);
  }
  expect(seen.flat()).toEqual(records.map((r) => r.reference_mvt));
  expect(seen.map((rows) => rows.length)).toEqual([20, 18, 2]);
  expect(textOf(path, 3)).toMatch(/CAI-039 .*CAI-040 .*TOTAL \(40\) .*40 000 FCFA .*Fait à /);
  const last = textOf(path, pages);
  expect(last).toContain('Signature et cachet');
  expect(last).toMatch(new RegExp(`A4 Paysage · Page ${pages} sur ${pages}\\s*$`));
});

test('the blank form has its numbered rows and field columns', async ({ page }) => {
  const path = await pdfOf(page, 'blank', 'module1', 'landscape');
  const text = execFileSync('pdftotext', ['-layout', path, '-'], {
    encoding: 'utf8',
  });
  expect(text).toContain('FICHE DE SAISIE VIERGE — FIDÈLES, FAMILLES ET BAPTÊMES');
  expect(text).toContain('Repère');
  expect(text).toContain('Réf. app');
  const numbered = text
    .split('\n')
    .map((line) => /^\s*(\d+)\s+\[\s*\]\s*$/.exec(line)?.[1])
    .filter((n): n is string => n !== undefined);
  expect(numbered).toEqual(['1', '2', '3', '4', '5', '6', '7', '8', '9', '10']);
  expect(text).not.toContain('Signature et cachet');
});

test('an unreadable stored image gives the failure message', async ({ page }) => {
  const answer = await page.evaluate(async () => {
    const h = window.orvaneDocuments;
    const description = h.sheet('module5', { id: 'x', montant_mvt: 5 }, 'portrait', {
      apposerCachet: true,
      cachetDataUrl: 'data:image/png;base64,bm90IGFuIGltYWdl',
    });
    return h.savePdf(description, 'illisible');
  });
  expect(answer.ok).toBe(false);
  expect(String(answer.message)).toMatch(/^Erreur export PDF : ./);
});

test('saving without the host downloads the PDF', async ({ page }) => {
  const download = page.waitForEvent('download');
  const answer = await page.evaluate((record) => {
    const h = window.orvaneDocuments;
    return h.savePdf(h.sheet('module5', record, 'landscape'), 'module5-landscape-1');
  }, cashRecord);
  expect(answer).toEqual({
    ok: true,
    chemin: 'module5-landscape-1.pdf',
    message: 'Fichier «\u00A0module5-landscape-1.pdf\u00A0» téléchargé.',
  });
  const file = await download;
  expect(file.suggestedFilename()).toBe('module5-landscape-1.pdf');
  const path = files.path('downloaded.pdf');
  await file.saveAs(path);
  expect(readFileSync(path).subarray(0, 5).toString()).toBe('%PDF-');
  expect(textOf(path)).toContain('A4 Paysage · Page 1 sur 1');
});

test('printing writes the page into a hidden frame and opens its print dialog', async ({
  page,
}) => {
  const outcome = await page.evaluate(async (record) => {
    const h = window.orvaneDocuments;
    const answer = h.printDocument(h.sheet('module5', record, 'portrait'));
    const frame = document.querySelector('iframe')!;
    let printed = 0;
    frame.contentWindow!.print = () => {
      printed++;
    };
    const heading = frame.contentDocument!.querySelector('h1')!.textContent;
    const amount = frame.contentDocument!.querySelector('.somme-box')!.textContent;
    await new Promise((r) => setTimeout(r, 400));
    const printedAfterDelay = printed;
    await new Promise((r) => setTimeout(r, 3000));
    return {
      answer,
      heading,
      amount,
      printedAfterDelay,
      frames: document.querySelectorAll('iframe').length,
    };
  }, cashRecord);
  expect(outcome.answer).toEqual({
    ok: true,
    message: "Fenêtre d'impression ouverte.",
  });
  expect(outcome.heading).toBe('Opération caisse église');
  expect(outcome.amount).toContain('Cent quatre-vingt-treize mille cinq cents francs CFA.');
  expect(outcome.printedAfterDelay).toBe(1);
  expect(outcome.frames).toBe(0);
});

test('the viewer pages a list, fits the width, switches orientation and saves', async ({
  page,
}) => {
  await page.setViewportSize({ width: 1000, height: 800 });
  const records = Array.from({ length: 40 }, (_, i) => ({
    id: `v${i}`,
    reference_mvt: `CAI-${i + 1}`,
    montant_mvt: 500,
  }));
  // The viewer counts the pages of the real PDF of the list.
  const pdfPages = {
    portrait: pageCount(await pdfOf(page, 'list', 'module5', records, 'portrait')),
    landscape: pageCount(await pdfOf(page, 'list', 'module5', records, 'landscape')),
  };
  expect(pdfPages.portrait).toBeGreaterThan(1);
  await page.evaluate((r) => window.orvaneDocuments.mountListViewer('module5', r), records);
  const viewer = page.getByRole('dialog', {
    name: 'Visualiseur PDF A4 : État — Caisse, dépenses et solidarité',
  });
  await expect(viewer).toBeVisible();
  await expect(viewer.getByText(`Page 1 sur ${pdfPages.portrait}`, { exact: true })).toBeVisible();
  const zoom = viewer.locator('.orvane-visualiseur-pourcent');
  // A portrait sheet (794 px) fits the stage's width at most at 100 %.
  await expect(zoom).toHaveText('100 %');
  await viewer.getByRole('button', { name: 'Zoom avant' }).click();
  await expect(zoom).toHaveText('112 %');
  await viewer.getByRole('button', { name: 'Suiv.' }).click();
  await expect(viewer.getByText(`Page 2 sur ${pdfPages.portrait}`, { exact: true })).toBeVisible();

  await viewer.getByRole('radio', { name: 'Paysage' }).click();
  const landscape = pdfPages.landscape;
  await expect(viewer.getByText(`Page 1 sur ${landscape}`, { exact: true })).toBeVisible();
  await expect(viewer.getByText(`A4 Paysage · Page 1 sur ${landscape}`)).toBeVisible();
  // Back to the width fit: the landscape sheet (1123 px) fills the stage's width.
  await expect(zoom).not.toHaveText('112 %');
  const widths = await viewer.evaluate((dialog) => ({
    stage: dialog.querySelector('.orvane-visualiseur-scene')!.clientWidth,
    frame: (dialog.querySelector('.orvane-visualiseur-cadre') as HTMLElement).offsetWidth,
  }));
  expect(Math.abs(widths.stage - 20 - widths.frame)).toBeLessThanOrEqual(6);

  const widthFit = Number((await zoom.textContent())!.replace(' %', ''));
  await viewer.getByRole('button', { name: 'Page', exact: true }).click();
  await expect(zoom).not.toHaveText(`${widthFit} %`);
  const pageFit = Number((await zoom.textContent())!.replace(' %', ''));
  expect(pageFit).toBeLessThan(widthFit);
  await viewer.getByRole('button', { name: 'Plein écran' }).click();
  await expect(viewer.getByRole('button', { name: 'Réduire' })).toBeVisible();
  // The full-screen stage is taller, so the whole page fits at a larger zoom.
  await expect
    .poll(async () => Number((await zoom.textContent())!.replace(' %', '')))
    .toBeGreaterThan(pageFit);

  const download = page.waitForEvent('download');
  await viewer.getByRole('button', { name: 'Enregistrer PDF' }).click();
  const saved = await download;
  expect(saved.suggestedFilename()).toBe('Liste-essai-landscape.pdf');
  await saved.saveAs(files.path('viewer-list.pdf'));
  expect(pageCount(files.path('viewer-list.pdf'))).toBe(landscape);
  await expect(viewer.getByRole('status')).toHaveText(
    'Fichier «\u00A0Liste-essai-landscape.pdf\u00A0» téléchargé. (Paysage (A4 horizontal))',
  );

  await page.keyboard.press('Escape');
  await expect(viewer).toHaveCount(0);
});

test('the synthesis report opens in the viewer and prints', async ({ page }) => {
  await page.evaluate(() => window.orvaneDocuments.openSynthesis());
  const viewer = page.getByRole('dialog', {
    name: /^Visualiseur PDF A4 : Rapport de synthèse — /,
  });
  await expect(viewer.getByText('TOTAL GÉNÉRAL')).toBeVisible();
  await page.evaluate(() => {
    // The frame's dialog is replaced as soon as the frame appears.
    new MutationObserver(() => {
      const frame = document.querySelector('iframe');
      if (frame?.contentWindow)
        frame.contentWindow.print = () => document.body.setAttribute('data-printed', '1');
    }).observe(document.body, { childList: true });
  });
  await viewer.getByRole('button', { name: 'Imprimer' }).click();
  await expect(viewer.getByRole('status')).toHaveText(
    "Fenêtre d'impression ouverte (A4 portrait) : choisissez l'imprimante puis validez.",
  );
  await expect(page.locator('body[data-printed="1"]')).toHaveCount(1);
});
