// Record store in Chromium: median saveRecord time over 1000 saves, and verifyJournal over
// a chain of 10 000 entries. Targets: under 5 ms and under 300 ms.
import { addHarness, buildHarness, median, withPage } from './browser.mjs';

buildHarness();
await withPage(async (page) => {
  await addHarness(page, 'store-harness');
  const result = await page.evaluate(async () => {
    const store = await window.orvaneHarness.open('bench-store');
    const saves = [];
    for (let i = 0; i < 1000; i++) {
      const t0 = performance.now();
      await store.saveRecord(
        'caisse_eglise',
        { designation: `Opération ${i}`, montant_mvt: i * 100, type_mouvement: 'Entrée' },
        'pasteur',
      );
      saves.push(performance.now() - t0);
    }
    const big = await window.orvaneHarness.open('bench-journal');
    await window.orvaneBench.fillJournal(big, 10000);
    const verifies = [];
    for (let i = 0; i < 5; i++) {
      const t0 = performance.now();
      const check = await big.verifyJournal();
      verifies.push(performance.now() - t0);
      if (!check.intact || check.total !== 10000) throw new Error('chain not intact');
    }
    return { saves, verifies };
  });
  const save = median(result.saves);
  const verify = median(result.verifies);
  console.log(`saveRecord median over 1000 saves: ${save.toFixed(2)} ms (target < 5 ms)`);
  console.log(`verifyJournal of 10 000 entries, median of 5: ${verify.toFixed(1)} ms (target < 300 ms)`);
});
