// Record store in Chromium, beside the bare reads of the same tables (figures in storeReport.mjs).
import { addHarness, buildHarness, withPage } from './browser.mjs';
import { printStoreFigures } from './storeReport.mjs';

buildHarness();
await withPage(async (page) => {
  await addHarness(page, 'store-harness');
  const figures = await page.evaluate(() => window.orvaneBench.measureStore('bench'));
  printStoreFigures('Chromium', figures);
});
