// PDF of a 500-row list (module 5, landscape) in Chromium: the first call, which loads the
// generator and its fonts, and the median of the later calls. Target: later calls < 1.5 s.
// The reference is the same cells drawn as a bare table by the same generator in the same
// run, so that the ratio stays meaningful on a busy machine.
import { addHarness, buildHarness, median, withPage } from './browser.mjs';

buildHarness();
await withPage(async (page) => {
  await addHarness(page, 'documents-harness', 'orvaneDocuments');
  const result = await page.evaluate(async () => {
    const h = window.orvaneDocuments;
    const records = Array.from({ length: 500 }, (_, i) => ({
      id: `bench-${i}`,
      reference_mvt: `CAI-2026-${String(i + 1).padStart(4, '0')}`,
      date_mvt: '01/12/2026',
      type_mouvement: i % 3 === 0 ? 'Sortie' : 'Entrée',
      rubrique_caisse: 'Offrandes & Dîmes culte',
      designation: `Opération de caisse numéro ${i + 1}`,
      mode_paiement: 'Espèces',
      montant_mvt: 1000 + i * 25,
      statut: 'Validé',
    }));
    const description = h.list('module5', records, 'landscape');
    const t0 = performance.now();
    const first = await h.pdf(description);
    const firstMs = performance.now() - t0;
    const later = [];
    const bare = [];
    for (let i = 0; i < 5; i++) {
      let t = performance.now();
      await h.pdf(description);
      later.push(performance.now() - t);
      t = performance.now();
      await h.bareTablePdf(description);
      bare.push(performance.now() - t);
    }
    return { firstMs, later, bare, bytes: Math.round((first.length * 3) / 4) };
  });
  const later = median(result.later);
  console.log(
    `PDF of a 500-row landscape list, first call (loads the generator): ${result.firstMs.toFixed(0)} ms`,
  );
  console.log(
    `PDF of a 500-row landscape list, later calls, median of 5: ${later.toFixed(0)} ms (target < 1500 ms)`,
  );
  const bare = median(result.bare);
  console.log(
    `Reference, the same cells as a bare table: ${bare.toFixed(0)} ms; ratio ${(later / bare).toFixed(2)}`,
  );
  console.log(`PDF size: ${(result.bytes / 1024).toFixed(0)} KiB`);
});
