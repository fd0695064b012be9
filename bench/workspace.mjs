// Module workspace in Chromium with 5 000 records: time from opening the register to the
// list painted as far as the window shows it (the first opening after the program started,
// taken at each of three starts, then later openings), beside a bare read of the same table in
// the same page; and from a keystroke in the search box to the updated list painted. Targets: first opening
// (median of the three starts) at most 1.2 x the bare read, later openings under 100 ms, a
// keystroke under 100 ms.
import { addHarness, buildHarness, median, withPage } from "./browser.mjs";
import { ratioTarget, timeTarget } from "./speedTargets.mjs";

const RUNS = 7;
const STARTS = 3;

buildHarness();
await withPage(async (page) => {
  await page.setViewportSize({ width: 1280, height: 800 });
  await page.getByLabel("Identifiant du Propriétaire *").fill("Pasteur");
  await page.getByLabel("Code PIN personnel (6 chiffres) *").fill("042917");
  await page.getByLabel("Confirmer le code PIN *").fill("042917");
  await page.getByRole("button", { name: "Configurer ma structure" }).click();
  await page.getByLabel("Nom de votre structure").fill("Église Béthel");
  await page.getByLabel("Nom complet du signataire").fill("Jean Mabiala");
  await page
    .getByRole("button", { name: "Créer le compte et démarrer" })
    .click();
  await page
    .getByRole("button", { name: "J'ai noté mon code de secours" })
    .click();
  await page.getByRole("heading", { name: /^Tableau de bord/ }).waitFor();
  await addHarness(page, "store-harness");
  await page.evaluate(async () => {
    const store = await window.orvaneHarness.open("orvane_com_orvane_sanctora");
    await window.orvaneBench.fillRecords(store, "fideles_eglise", 5000);
  });
  const dashboard = async () => {
    await page
      .getByRole("navigation")
      .getByRole("button", { name: /^Tableau de bord/ })
      .first()
      .click();
    await page.getByRole("heading", { name: /^Tableau de bord/ }).waitFor();
  };
  const openRegister = async () => {
    // Let the dashboard finish counting the registers before the register is opened.
    await page.waitForTimeout(1500);
    return page.evaluate(async () => {
      const nav = [...document.querySelectorAll("nav button")].find((b) =>
        b.textContent?.includes("Fidèles"),
      );
      const t0 = performance.now();
      nav.click();
      await new Promise((resolve) => {
        // The list is there once its rows fill the window.
        const check = () =>
          (document
            .querySelector("table.orvane-table-liste tbody tr:last-child")
            ?.getBoundingClientRect().bottom ?? 0) >= window.innerHeight
            ? resolve()
            : setTimeout(check, 1);
        check();
      });
      await new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0)));
      return performance.now() - t0;
    });
  };

  // The records were written behind the program's back: start it again, as a user would find
  // it, and open the register for the first time; three starts, one first opening each.
  const firstOpenings = [];
  for (let start = 0; start < STARTS; start++) {
    await page.reload();
    await page.getByRole("heading", { name: /^Tableau de bord/ }).waitFor();
    firstOpenings.push(await openRegister());
  }
  await addHarness(page, "store-harness");

  const bare = [];
  for (let run = 0; run < RUNS; run++) {
    bare.push(
      await page.evaluate(async () => {
        const store = await window.orvaneHarness.open(
          "orvane_com_orvane_sanctora",
        );
        const t0 = performance.now();
        await store.db.getAll("fideles_eglise");
        const elapsed = performance.now() - t0;
        store.db.close();
        return elapsed;
      }),
    );
  }

  const opening = [];
  const typing = [];
  for (let run = 0; run < RUNS; run++) {
    await dashboard();
    opening.push(await openRegister());
    typing.push(
      await page.evaluate(async (run) => {
        const box = document.querySelector('input[type="search"]');
        const t0 = performance.now();
        box.value = `numéro ${run}99`;
        box.dispatchEvent(new Event("input", { bubbles: true }));
        await new Promise((resolve) => {
          const check = () =>
            document.querySelectorAll("table.orvane-table-liste tbody tr")
              .length < 50 || document.querySelector(".orvane-vide")
              ? resolve()
              : setTimeout(check, 0);
          check();
        });
        await new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0)));
        const elapsed = performance.now() - t0;
        box.value = "";
        box.dispatchEvent(new Event("input", { bubbles: true }));
        return elapsed;
      }, run),
    );
  }

  const bareMs = median(bare);
  console.log(
    `[Chromium] register of 5000 records: bare read of the table ${bareMs.toFixed(0)} ms (median of ${RUNS});` +
      ` first openings after each start ${firstOpenings.map((x) => x.toFixed(0)).join(", ")} ms;` +
      ` later openings ${opening.map((x) => x.toFixed(0)).join(", ")} ms`,
  );
  ratioTarget(
    "Chromium",
    `première ouverture du registre de 5 000 fiches (médiane de ${STARTS} démarrages)`,
    median(firstOpenings),
    bareMs,
    1.2,
  );
  timeTarget(
    "Chromium",
    `ouvertures suivantes (médiane de ${RUNS})`,
    median(opening),
    100,
  );
  timeTarget(
    "Chromium",
    `frappe dans la recherche (médiane de ${RUNS})`,
    median(typing),
    100,
  );
});
