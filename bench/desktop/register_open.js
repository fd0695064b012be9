// Second run of the register benchmark in the desktop web view: unlocks with the PIN, reads the
// members' table bare (its own connection), then opens the register from the dashboard again
// and again, timing each opening until the list is painted as far as the window shows it.
const pause = (ms) => new Promise((r) => setTimeout(r, ms));
const RUNS = 7;
for (let i = 0; i < 100 && !window.orvaneBench; i++) await pause(50);
const until = async (test) => {
  for (let i = 0; i < 3000 && !test(); i++) await pause(5);
  if (!test()) throw new Error('écran attendu absent');
};
const input = (el, value) => {
  el.value = value;
  el.dispatchEvent(new Event('input', { bubbles: true }));
};
const button = (text) =>
  [...document.querySelectorAll('button')].find((b) => b.textContent?.includes(text));
const heading = (start) =>
  [...document.querySelectorAll('h1, h2')].some((h) => h.textContent?.startsWith(start));

await until(() => document.querySelector('input[type="password"]'));
input(document.querySelector('input[type="password"]'), '042917');
await pause(50);
button("Déverrouiller l'application").click();
await until(() => heading('Tableau de bord'));

const median = (xs) => [...xs].sort((a, b) => a - b)[(xs.length - 1) >> 1];
const store = await window.orvaneHarness.open('orvane_com_orvane_sanctora');
const bare = [];
for (let run = 0; run < RUNS; run++) {
  const t0 = performance.now();
  await store.db.getAll('fideles_eglise');
  bare.push(performance.now() - t0);
}
store.db.close();

const navButton = (text) =>
  [...document.querySelectorAll('nav button')].find((b) => b.textContent?.includes(text));
const opening = [];
for (let run = 0; run < RUNS; run++) {
  navButton('Tableau de bord').click();
  await until(() => heading('Tableau de bord'));
  await pause(1500);
  const t0 = performance.now();
  navButton('Fidèles').click();
  // The list is there once its rows fill the window.
  await until(
    () =>
      (document
        .querySelector('table.orvane-table-liste tbody tr:last-child')
        ?.getBoundingClientRect().bottom ?? 0) >= window.innerHeight,
  );
  await new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0)));
  opening.push(performance.now() - t0);
}
return JSON.stringify({ bare: median(bare), openings: opening });
