import { test, expect, type Page } from '@playwright/test';
import type { Description } from './documentsHarness';
import { addHarness } from './helpers';
import { columnText, pdfFolder, wordsOf, wordsOutside, type PdfPage } from './pdfReading';

// Long values (transaction ids, e-mail addresses, one very long word) in lists and record
// sheets: every word stays between the page margins, in the PDF and in the printed page, and
// every value is printed whole.

const files = pdfFolder();
test.afterAll(() => files.remove());

test.beforeEach(async ({ page }) => {
  await page.goto('/');
  await addHarness(page, 'documents-harness', 'orvaneDocuments');
});

const TRANSACTION = 'MP240315.1432.C12345';
const EMAIL = 'jean-baptiste.mabiala-nkounkou@eglise-bethel.cg';
const LONG_WORD = 'Ndzila'.repeat(58);

/** PDF margin in points; printed page margins (12 mm, 10 mm) in points. */
const PDF_MARGIN = 28;
const PRINT_MARGIN = { portrait: (12 * 72) / 25.4, landscape: (10 * 72) / 25.4 };

async function pdfPages(page: Page, description: Description): Promise<PdfPage[]> {
  const base64 = await page.evaluate((d) => window.orvaneDocuments.pdf(d), description);
  return wordsOf(files.write(base64));
}

/** The printable HTML page printed to PDF by Chromium, honouring its own page rules. */
async function printedPages(page: Page, description: Description): Promise<PdfPage[]> {
  const html = await page.evaluate((d) => window.orvaneDocuments.html(d), description);
  const printed = await page.context().newPage();
  await printed.setContent(html);
  const bytes = await printed.pdf({ preferCSSPageSize: true, printBackground: true });
  await printed.close();
  return wordsOf(files.write(bytes));
}

/** The abscissas of column `c` of `n` equal columns between the margins. */
function column(pages: PdfPage[], margin: number, n: number, c: number): [number, number] {
  const width = (pages[0].width - 2 * margin) / n;
  return [margin + c * width, margin + (c + 1) * width];
}

const lists = [
  {
    orientation: 'portrait',
    moduleId: 'module1',
    record: {
      id: 'f1',
      code_fidele: TRANSACTION,
      nom_complet: EMAIL,
      cellule_quartier: LONG_WORD,
      montant_attendu: 1865000,
    },
    columns: { 'Code fidèle': TRANSACTION, 'Nom et prénom': EMAIL, Cellule: LONG_WORD },
    amountHeader: 'Engagement',
  },
  {
    orientation: 'landscape',
    moduleId: 'module5',
    record: {
      id: 'c1',
      reference_mvt: TRANSACTION,
      designation: LONG_WORD,
      mode_paiement: EMAIL,
      montant_mvt: 1865000,
    },
    columns: { 'Réf. pièce': TRANSACTION, Libellé: LONG_WORD, 'Mode règlement': EMAIL },
    amountHeader: 'Montant',
  },
] as const;

for (const { orientation, moduleId, record, columns, amountHeader } of lists) {
  test(`a ${orientation} list of long values fits between the margins`, async ({ page }) => {
    const description = await page.evaluate(
      ({ moduleId, record, orientation }) =>
        window.orvaneDocuments.list(moduleId, [record, { id: 'x2' }], orientation),
      { moduleId, record, orientation },
    );
    const n = description.entetes.length;
    const printed = { pdf: await pdfPages(page, description), print: [] as PdfPage[] };
    printed.print = await printedPages(page, description);
    const margins = { pdf: PDF_MARGIN, print: PRINT_MARGIN[orientation] };
    for (const kind of ['pdf', 'print'] as const) {
      const pages = printed[kind];
      for (const p of pages) expect(wordsOutside(p, margins[kind]), kind).toEqual([]);
      for (const [header, value] of Object.entries(columns)) {
        const c = description.entetes.findIndex((h) => h.startsWith(header));
        expect(c, header).toBeGreaterThanOrEqual(0);
        expect(columnText(pages, ...column(pages, margins[kind], n, c)), kind).toContain(value);
      }
      const amount = description.entetes.findIndex((h) => h.startsWith(amountHeader));
      const amountColumn = columnText(pages, ...column(pages, margins[kind], n, amount));
      expect(amountColumn, kind).toContain('1865000FCFA');
    }
  });
}

for (const orientation of ['portrait', 'landscape'] as const) {
  test(`a ${orientation} record sheet keeps long values in its boxes`, async ({ page }) => {
    const record = {
      id: 'f2',
      code_fidele: TRANSACTION,
      nom_complet: EMAIL,
      telephone: LONG_WORD.slice(0, 48),
      observations: LONG_WORD,
    };
    const description = await page.evaluate(
      ({ record, orientation }) => window.orvaneDocuments.sheet('module1', record, orientation),
      { record, orientation },
    );
    const printed = { pdf: await pdfPages(page, description), print: [] as PdfPage[] };
    printed.print = await printedPages(page, description);
    const margins = { pdf: PDF_MARGIN, print: PRINT_MARGIN[orientation] };
    for (const kind of ['pdf', 'print'] as const) {
      const pages = printed[kind];
      for (const p of pages) expect(wordsOutside(p, margins[kind]), kind).toEqual([]);
      const whole = columnText(pages, margins[kind], pages[0].width - margins[kind]);
      for (const value of [TRANSACTION, LONG_WORD]) expect(whole, kind).toContain(value);
      // The e-mail address and the 48-letter word stand in the boxes of one row.
      const perRow = orientation === 'portrait' ? 2 : 3;
      const boxes = Array.from({ length: perRow }, (_, c) =>
        columnText(pages, ...column(pages, margins[kind], perRow, c)),
      ).join('|');
      expect(boxes, kind).toContain(EMAIL);
      expect(boxes, kind).toContain(LONG_WORD.slice(0, 48));
    }
  });
}
