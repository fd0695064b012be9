// Runs in the desktop program's page on a fresh data folder, as a person would: sets up the
// owner, loads the samples, opens a member's sheet and presses "WhatsApp". Answers what the
// screen said; the link the host was asked to open is checked by the calling script.
const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const waitFor = async (find, what, tries = 300) => {
  for (let i = 0; i < tries; i++) {
    const found = find();
    if (found) return found;
    await pause(50);
  }
  throw new Error(`introuvable : ${what}`);
};
const text = (el) => (el.textContent ?? '').replace(/\s+/g, ' ').trim();
const button = (name, within = document) =>
  waitFor(
    () => [...within.querySelectorAll('button')].find((b) => text(b) === name && !b.disabled),
    `bouton ${name}`,
  );
const field = (label) =>
  waitFor(
    () =>
      [...document.querySelectorAll('label')]
        .find((l) => text(l).startsWith(label))
        ?.querySelector('input, select, textarea'),
    `champ ${label}`,
  );
const type = async (label, value) => {
  const input = await field(label);
  Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(input, value);
  input.dispatchEvent(new Event('input', { bubbles: true }));
};
const press = async (name, within) => (await button(name, within)).click();

await type('Identifiant du Propriétaire', 'Pasteur');
await type('Code PIN personnel', '042917');
await type('Confirmer le code PIN', '042917');
await press('Créer le compte et démarrer');
await press("J'ai noté mon code de secours");
await press('Charger des exemples (5 modules)');
await waitFor(() => !text(document.body).includes('Charger des exemples'), 'exemples chargés');
await press('Fidèles, familles et baptêmes', document.querySelector('nav[aria-label="Navigation"]'));
const row = await waitFor(
  () => [...document.querySelectorAll('tbody tr[data-id]')].find((r) => text(r).includes('FID-SNC-002')),
  'ligne FID-SNC-002',
);
await press('Ouvrir', row);
await press('WhatsApp');
const bar = await waitFor(() => document.querySelector('.orvane-info span'), "barre d'information");
return JSON.stringify({ message: text(bar) });
