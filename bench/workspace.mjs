// Module workspace in Chromium with 5 000 records: time from opening the register to the
// list's first rows painted, and from a keystroke in the search box to the updated list painted.
// Targets: medians under 500 ms and under 100 ms.
import { addHarness, buildHarness, median, withPage } from './browser.mjs';

const RUNS = 7;

buildHarness();
await withPage(async (page) => {
  await page.setViewportSize({ width: 1280, height: 800 });
  await page.getByLabel('Identifiant du Propriétaire *').fill('Pasteur');
  await page.getByLabel('Code PIN personnel (6 chiffres) *').fill('042917');
  await page.getByRole('button', { name: 'Configurer ma structure' }).click();
  await page.getByLabel('Nom de votre structure').fill('Église Béthel');
  await page.getByLabel('Nom complet du signataire').fill('Jean Mabiala');
  await page.getByRole('button', { name: 'Créer le compte et démarrer' }).click();
  await page.getByRole('heading', { name: /^Tableau de bord/ }).waitFor();
  await addHarness(page, 'store-harness');
  await page.evaluate(async () => {
    const store = await window.orvaneHarness.open('orvane_com_orvane_sanctora');
    await window.orvaneBench.fillRecords(store, 'fideles_eglise', 5000);
  });



  const opening = [];
  const typing = [];
  for (let run = 0; run < RUNS; run++) {
    await page.getByRole('navigation').getByRole('button', { name: /^Accueil/ }).first().click();
    await page.getByRole('heading', { name: /^Tableau de bord/ }).waitFor();
    // Let the dashboard finish counting the registers before the register is opened.
    await page.waitForTimeout(1500);
    opening.push(
      await page.evaluate(async () => {
        const nav = [...document.querySelectorAll('nav button')].find((b) =>
          b.textContent?.includes('Fidèles'),
        );
        const t0 = performance.now();
        nav.click();
        await new Promise((resolve) => {
          const check = () =>
            document.querySelectorAll('table.orvane-table-liste tbody tr').length >= 100
              ? resolve()
              : setTimeout(check, 1);
          check();
        });
        await new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0)));
        return performance.now() - t0;
      }),
    );
    typing.push(
      await page.evaluate(async (run) => {
        const box = document.querySelector('input[type="search"]');
        const t0 = performance.now();
        box.value = `numéro ${run}99`;
        box.dispatchEvent(new Event('input', { bubbles: true }));
        await new Promise((resolve) => {
          const check = () =>
            document.querySelectorAll('table.orvane-table-liste tbody tr').length < 100 ||
            document.querySelector('.orvane-vide')
              ? resolve()
              : setTimeout(check, 0);
          check();
        });
        await new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0)));
        const elapsed = performance.now() - t0;
        box.value = '';
        box.dispatchEvent(new Event('input', { bubbles: true }));
        return elapsed;
      }, run),
    );
  }

  console.log(
    `open register with 5000 records to list painted, median of ${RUNS}: ${median(opening).toFixed(0)} ms (target < 500 ms)`,
  );
  console.log(
    `search keystroke to updated list painted, median of ${RUNS}: ${median(typing).toFixed(0)} ms (target < 100 ms)`,
  );
});
