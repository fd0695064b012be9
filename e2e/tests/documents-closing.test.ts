import { test, expect, type Page } from '@playwright/test';
import type { Description } from './documentsHarness';
import { addHarness } from './helpers';
import { pageCount, pdfFolder, textOf, wordsOf, type PdfPage } from './pdfReading';

// A record sheet whose note pushes the signature block past the first page: the closing goes
// on with the last lines of the note, every page carries the church header and the
// reference, and the page numbers agree with the real page count, in the PDF and in print.

const files = pdfFolder();
test.afterAll(() => files.remove());

test.beforeEach(async ({ page }) => {
  await page.goto('/');
  await addHarness(page, 'documents-harness', 'orvaneDocuments');
});

const CODE = 'FID-2026-0042';
const NOTE_WORD = 'intercession';

function record(words: number) {
  return {
    id: 'f42',
    code_fidele: CODE,
    nom_complet: 'Mabiala Jean',
    telephone: '+242 06 512 34 56',
    observations: `${Array.from({ length: words }, (_, i) => `${NOTE_WORD}${i}`).join(' ')} fin.`,
  };
}

async function sheet(page: Page, words: number): Promise<Description> {
  return page.evaluate(
    (r) => window.orvaneDocuments.sheet('module1', r, 'portrait'),
    record(words),
  );
}

async function pdfOf(page: Page, d: Description): Promise<string> {
  return files.write(await page.evaluate((x) => window.orvaneDocuments.pdf(x), d));
}

async function printOf(page: Page, d: Description): Promise<string> {
  const html = await page.evaluate((x) => window.orvaneDocuments.html(x), d);
  const printed = await page.context().newPage();
  await printed.setContent(html);
  const bytes = await printed.pdf({ preferCSSPageSize: true, printBackground: true });
  await printed.close();
  return files.write(bytes);
}

/** The smallest note (in words) whose document has two pages: its closing just fell off. */
async function shortestTwoPageNote(page: Page, render: (d: Description) => Promise<string>) {
  let low = 10;
  let high = 1200;
  while (low < high) {
    const middle = Math.floor((low + high) / 2);
    if (pageCount(await render(await sheet(page, middle))) >= 2) high = middle;
    else low = middle + 1;
  }
  return low;
}

/** The words of a page that belong to the note. */
const noteWords = (p: PdfPage) => p.words.filter((w) => w.text.startsWith(NOTE_WORD));

test('the PDF keeps the signature with the last lines and heads every page', async ({ page }) => {
  const words = await shortestTwoPageNote(page, (d) => pdfOf(page, d));
  const path = await pdfOf(page, await sheet(page, words));
  expect(pageCount(path)).toBe(2);
  const pages = wordsOf(path);
  const second = textOf(path, 2);
  // Page 2: the running header, the rest of the note, then the closing.
  expect(second).toMatch(
    new RegExp(`^\\s*Église Béthel de Moungali Réf\\. : ${CODE} · Date : \\d\\d/\\d\\d/\\d{4} `),
  );
  expect(second).toContain('NOTES PASTORALES ET PRIÈRES (SUITE)');
  expect(noteWords(pages[1]).length).toBeGreaterThan(5);
  const fait = pages[1].words.find((w) => w.text === 'Fait')!;
  expect(Math.max(...noteWords(pages[1]).map((w) => w.yMax))).toBeLessThan(fait.yMin);
  expect(second).toContain(`${NOTE_WORD}${words - 1} fin.`);
  for (const p of [1, 2]) expect(textOf(path, p)).toContain(`A4 Portrait · Page ${p} sur 2`);
  // Every word of the note is printed once, in order.
  const printed = pages.flatMap(noteWords).map((w) => w.text.replace(/fin\.$/, ''));
  expect(printed).toEqual(Array.from({ length: words }, (_, i) => `${NOTE_WORD}${i}`));
});

test('the printed page numbers its pages over the real count and heads the later ones', async ({
  page,
}) => {
  const words = await shortestTwoPageNote(page, (d) => printOf(page, d));
  const path = await printOf(page, await sheet(page, words));
  const count = pageCount(path);
  expect(count).toBe(2);
  const pages = wordsOf(path);
  for (let p = 1; p <= count; p++) {
    const text = textOf(path, p);
    expect(text).toContain(`A4 Portrait · Page ${p} sur ${count}`);
    expect(text).not.toContain('Page 1 sur 1');
  }
  const second = textOf(path, 2);
  expect(second).toMatch(/^\s*Église Béthel de Moungali/);
  expect(second).toContain(`Réf. : ${CODE}`);
  expect(noteWords(pages[1]).length).toBeGreaterThan(0);
  expect(second).toContain('Fait à');
});

test('the viewer pages the sheet as its PDF: the last lines with the closing', async ({
  page,
}) => {
  const words = await shortestTwoPageNote(page, (d) => pdfOf(page, d));
  await page.addStyleTag({ url: '/__harness__/orvane-sanctora-ui.css' });
  await page.evaluate((r) => window.orvaneDocuments.mountSheetViewer('module1', r), record(words));
  const viewer = page.getByRole('dialog', { name: 'Visualiseur PDF A4 : Fidèle / Membre' });
  await expect(viewer.getByText('Page 1 sur 2', { exact: true })).toBeVisible();
  const sheet = viewer.locator('.orvane-feuille');
  await expect(sheet).toContainText('A4 Portrait · Page 1 sur 2');
  await expect(sheet).not.toContainText('Fait à');
  await viewer.getByRole('button', { name: 'Suiv.' }).click();
  await expect(viewer.getByText('Page 2 sur 2', { exact: true })).toBeVisible();
  await expect(sheet).toContainText('Notes pastorales et prières (suite)');
  await expect(sheet).toContainText(`${NOTE_WORD}${words - 1} fin.`);
  await expect(sheet).toContainText('Fait à');
  await expect(sheet).toContainText('A4 Portrait · Page 2 sur 2');
});
