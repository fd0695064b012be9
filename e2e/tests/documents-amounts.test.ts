import { test, expect } from '@playwright/test';
import { addHarness } from './helpers';
import { pdfFolder, wordsOf, type PdfPage } from './pdfReading';

// Amounts keep their digit groups and their currency on one line, in the PDF's narrow
// columns: their blanks are no-break spaces that the PDF's font draws.

const files = pdfFolder();
test.afterAll(() => files.remove());

test.beforeEach(async ({ page }) => {
  await page.goto('/');
  await addHarness(page, 'documents-harness', 'orvaneDocuments');
});

/** The pieces of the printed words (cut at every blank) with the line each lies on. */
function pieces(pages: PdfPage[]) {
  return pages.flatMap((p) =>
    p.words.flatMap((w) =>
      w.text
        .split(/[\s\u00A0\u202F]+/)
        .filter((t) => t !== '')
        .map((text) => ({ text, page: p, line: Math.round(w.yMin) })),
    ),
  );
}

/** Every place an amount is printed, with the lines its pieces lie on. */
function amountLines(pages: PdfPage[], amount: string): number[][] {
  const wanted = amount.split(' ');
  const all = pieces(pages);
  const found: number[][] = [];
  for (let i = 0; i + wanted.length <= all.length; i++) {
    const run = all.slice(i, i + wanted.length);
    if (run.every((p, k) => p.text === wanted[k])) found.push(run.map((p) => p.line));
  }
  return found;
}

test('amounts never break over two lines in the synthesis report', async ({ page }) => {
  // Amounts of growing length, so that some of them reach the end of a line of the column.
  const amounts = [1865000, 12865000, 123865000, 1234865000, 23865000, 865000];
  for (const orientation of ['portrait', 'landscape']) {
    for (const amount of amounts) {
      const base64 = await page.evaluate(
        ({ orientation, amount }) => {
          const h = window.orvaneDocuments;
          const member = { id: 'm', montant_attendu: amount * 2, montant_verse: amount };
          const cash = { id: 'c', montant_mvt: amount, type_mouvement: 'Entrée' };
          const d = h.synthesis(orientation, { fideles_eglise: [member], caisse_eglise: [cash] });
          return h.pdf(d);
        },
        { orientation, amount },
      );
      const pages = wordsOf(files.write(base64));
      const text = `${amount.toLocaleString('fr-FR').replace(/\s/g, ' ')} FCFA`;
      const places = amountLines(pages, text);
      expect(places.length, text).toBeGreaterThanOrEqual(2);
      for (const lines of places) expect(new Set(lines).size, `${orientation} ${text}`).toBe(1);
    }
  }
});
