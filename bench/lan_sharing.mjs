// See lan_sharing.sh. BENCH_PHONES, BENCH_RECORDS and BENCH_IDLE_SECONDS shrink the run.
import { spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { createInterface } from 'node:readline';
import { fileURLToPath } from 'node:url';
import { launchOptions } from './browser.mjs';

const root = fileURLToPath(new URL('..', import.meta.url));
const require = createRequire(`${root}/e2e/package.json`);
const { chromium } = require('@playwright/test');

const PHONES = Number(process.env.BENCH_PHONES ?? 10);
const RECORDS = Number(process.env.BENCH_RECORDS ?? 5000);
const IDLE_MS = Number(process.env.BENCH_IDLE_SECONDS ?? 120) * 1000;
const TABLES = ['fideles_eglise', 'cultes_evenements', 'dimes_offrandes', 'materiel_eglise', 'caisse_eglise'];

async function startHost(home) {
  const child = spawn(`${root}/host/build/orvane-test-host`, ['0'], {
    env: { PATH: process.env.PATH, HOME: home, TMPDIR: home, LOCALAPPDATA: path.join(home, 'appdata') },
    cwd: `${root}/host/build`,
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  const line = await new Promise((resolve, reject) => {
    child.once('exit', (code) => reject(new Error(`test host ended with code ${code}`)));
    createInterface({ input: child.stdout }).once('line', resolve);
  });
  const [, baseUrl, token] = line.split(' ');
  return { child, baseUrl, token };
}

/** CPU seconds used by a process so far (user + system), from /proc. */
function cpuSeconds(pid) {
  const fields = readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ');
  return (Number(fields[11]) + Number(fields[12])) / 100;
}

/** The bridge of the desktop program, relayed to the test host; it counts the snapshots pushed. */
function bridgeShim(token) {
  const pushes = { count: 0, bytes: 0, lastStart: 0, lastEnd: 0 };
  const invoke = async (name, args) => {
    const push = name === 'maj_snapshot_wifi';
    if (push) {
      pushes.count++;
      pushes.bytes += String(args?.snapshotJson ?? '').length;
      pushes.lastStart = Date.now();
    }
    try {
      return await relay(name, args);
    } finally {
      if (push) pushes.lastEnd = Date.now();
    }
  };
  const relay = async (name, args) => {
    const response = await fetch('/__hote__/invoke', {
      method: 'POST',
      headers: { 'Content-Type': 'application/json', 'X-Orvane-Jeton': token },
      body: JSON.stringify({ name, args: args ?? {} }),
    });
    if (!response.ok) throw await response.text();
    const answer = await response.json();
    if (!answer.ok) throw answer.erreur;
    return answer.valeur ?? null;
  };
  Object.defineProperty(window, '__ORVANE_HOTE__', { value: Object.freeze({ invoke, plateforme: 'linux' }) });
  Object.defineProperty(window, 'orvaneBenchPushes', { value: pushes });
}

/** Writes `count` records into each module table, behind the program's back (it reloads after). */
async function fillRegisters(page, count) {
  await page.evaluate(
    async ({ tables, count }) => {
      const open = indexedDB.open('orvane_com_orvane_sanctora');
      const db = await new Promise((ok, ko) => {
        open.onsuccess = () => ok(open.result);
        open.onerror = () => ko(open.error);
      });
      for (const table of tables) {
        const tx = db.transaction(table, 'readwrite');
        for (let i = 0; i < count; i++) {
          const instant = new Date(Date.UTC(2025, 0, 1) + i * 60000).toISOString();
          tx.objectStore(table).put({
            id: `${table}-${i}`,
            op_uuid: `op-${table}-${i}`,
            version_enregistrement: 1,
            cree_le: instant,
            modifie_le: instant,
            est_exemple: false,
            est_formation: false,
            reference: `REF-2025-${String(i).padStart(4, '0')}`,
            date_mvt: `${String((i % 28) + 1).padStart(2, '0')}/${String((i % 12) + 1).padStart(2, '0')}/2025`,
            nom_complet: `Fidèle numéro ${i} de l'Église de Bacongo`,
            telephone: '+242 06 000 00 00',
            cellule_quartier: `Cellule ${i % 40}`,
            montant_mvt: (i % 50) * 1000,
            statut: i % 3 === 0 ? 'Validé' : 'En attente',
            observations: 'Suivi régulier, pièces justificatives au bureau paroissial.',
          });
        }
        await new Promise((ok, ko) => {
          tx.oncomplete = ok;
          tx.onerror = () => ko(tx.error);
        });
      }
      db.close();
    },
    { tables: TABLES, count },
  );
}

async function ownerWithSharing(browser, host) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 900 }, locale: 'fr-FR' });
  const page = await context.newPage();
  await page.addInitScript(bridgeShim, host.token);
  await page.goto(`${host.baseUrl}/`);
  await page.getByLabel('Identifiant du Propriétaire *').fill('Pasteur');
  await page.getByLabel('Code PIN personnel (6 chiffres) *').fill('042917');
  await page.getByLabel('Confirmer le code PIN *').fill('042917');
  await page.getByRole('button', { name: 'Configurer ma structure' }).click();
  await page.getByLabel('Nom de votre structure').fill('Église Béthel');
  await page.getByLabel('Nom complet du signataire').fill('Jean Mabiala');
  await page.getByRole('button', { name: 'Créer le compte et démarrer' }).click();
  await page.getByRole('button', { name: "J'ai noté mon code de secours" }).click();
  await page.getByRole('heading', { name: /^Tableau de bord/ }).waitFor();
  await fillRegisters(page, RECORDS);
  await page.reload();
  await page.getByRole('heading', { name: /^Tableau de bord/ }).waitFor();

  const nav = page.getByRole('navigation', { name: 'Navigation' });
  await nav.getByRole('button', { name: 'Équipe' }).click();
  await page.getByRole('button', { name: 'Activer le partage Wi-Fi local' }).click();
  await page.getByRole('status').filter({ hasText: 'Partage Wi-Fi local actif sur' }).waitFor();
  await page.getByLabel('Nom complet *').fill('Marthe Nkounkou');
  await page.getByLabel('Identifiant *').fill('marthe');
  await page.getByLabel('PIN (6 chiffres) *').fill('004217');
  await page.getByLabel('Mot de passe *').fill('Bethel');
  await page.getByRole('button', { name: 'Créer collaborateur & invitation 15 min' }).click();
  await page.getByRole('status').filter({ hasText: 'Collaborateur créé' }).waitFor();
  const link = await page.locator('.orvane-invitation-lien span').textContent();
  return { page, link };
}

/** A phone context logged in (the first one redeems the invitation), on the cash register. */
async function phone(browser, link, first) {
  const context = await browser.newContext({
    viewport: { width: 390, height: 844 },
    isMobile: true,
    hasTouch: true,
    locale: 'fr-FR',
    userAgent: 'Mozilla/5.0 (Linux; Android 14) AppleWebKit/537.36 Chrome/126.0 Mobile Safari/537.36',
  });
  const page = await context.newPage();
  const traffic = { bytes: 0, requests: 0 };
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  cdp.on('Network.loadingFinished', (e) => {
    traffic.bytes += e.encodedDataLength;
    traffic.requests++;
  });
  await page.goto(link);
  if (first) {
    await page.getByRole('button', { name: "Valider le code d'invitation" }).click();
    await page.getByLabel('Mot de passe initial (remis par le Propriétaire) *').fill('Bethel');
    await page.getByLabel('Code PIN initial à 6 chiffres *').fill('004217');
    await page.getByLabel('Nouveau mot de passe personnel (6+ car.) *').fill('Sion2026');
    await page.getByLabel('Confirmer le nouveau mot de passe *').fill('Sion2026');
    await page.getByLabel('Nouveau PIN (6 chiffres) *').fill('739104');
    await page.getByLabel('Confirmer le nouveau PIN *').fill('739104');
    await page.getByRole('button', { name: "Enregistrer mes accès et ouvrir l'application" }).click();
  } else {
    await page.getByRole('tab', { name: 'Connexion directe' }).click();
    await page.getByLabel('Identifiant collaborateur *').fill('marthe');
    await page.getByLabel('Mot de passe personnel *').fill('Sion2026');
    await page.getByLabel('Code PIN personnel à 6 chiffres *').fill('739104');
    await page.getByRole('button', { name: "Se connecter à l'équipe" }).click();
  }
  await page
    .getByText(/^Connecté au Wi-Fi équipe/)
    .waitFor({ timeout: 120_000 })
    .catch(async (error) => {
      const shown = await page.locator('main, .orvane-centre').first().innerText().catch(() => '');
      throw new Error(`phone ${first ? 'joining' : 'logging in'} did not open: ${shown}`, { cause: error });
    });
  await page.getByRole('button', { name: 'Menu principal' }).click();
  await page.getByRole('navigation', { name: 'Modules' }).getByRole('button', { name: 'Caisse, dépenses et solidarité' }).click();
  await page.locator('table.orvane-table-liste tbody tr[data-id]').first().waitFor({ timeout: 120_000 });
  return { page, traffic };
}

const kb = (bytes) => (bytes / 1024).toFixed(1);

const home = mkdtempSync(path.join(tmpdir(), 'orvane-bench-lan-'));
const host = await startHost(home);
const browser = await chromium.launch(launchOptions);
try {
  const { page, link } = await ownerWithSharing(browser, host);
  const phones = [];
  for (let i = 0; i < PHONES; i++) phones.push(await phone(browser, link, i === 0));
  // Let the joins settle: first loads, the first access taken back, the snapshot pushed.
  await page.waitForTimeout(10_000);

  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable');
  const metric = async (name) =>
    (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === name)?.value ?? 0;
  const before = {
    bytes: phones.map((p) => p.traffic.bytes),
    requests: phones.map((p) => p.traffic.requests),
    host: cpuSeconds(host.child.pid),
    task: await metric('TaskDuration'),
    pushes: await page.evaluate(() => ({ ...window.orvaneBenchPushes })),
  };
  const t0 = Date.now();
  await page.waitForTimeout(IDLE_MS);
  const seconds = (Date.now() - t0) / 1000;
  const perMinute = phones.map((p, i) => ((p.traffic.bytes - before.bytes[i]) * 60) / seconds);
  const requestsPerMinute = phones.map((p, i) => ((p.traffic.requests - before.requests[i]) * 60) / seconds);
  const hostCpu = (cpuSeconds(host.child.pid) - before.host) / seconds;
  const pageCpu = ((await metric('TaskDuration')) - before.task) / seconds;
  const pushes = await page.evaluate(() => ({ ...window.orvaneBenchPushes }));
  const snapshotBytes = pushes.count > 0 ? pushes.bytes / pushes.count : 0;

  console.log(
    `LAN sharing, ${TABLES.length} registers x ${RECORDS} records, ${PHONES} phones idle ${seconds.toFixed(0)} s:`,
  );
  console.log(
    `  server to each phone: ${kb(Math.min(...perMinute))}-${kb(Math.max(...perMinute))} KB/min` +
      ` (${requestsPerMinute[0].toFixed(1)} requests/min; target < 100 KB/min)`,
  );
  console.log(
    `  main device while idle: host process ${(hostCpu * 100).toFixed(1)} % of a core,` +
      ` desktop page main thread ${(pageCpu * 100).toFixed(1)} % busy;` +
      ` snapshots pushed ${pushes.count - before.pushes.count} (each ${kb(snapshotBytes)} KB)`,
  );

  // One change on the main device, through its register form.
  await page.getByRole('navigation', { name: 'Navigation' }).getByRole('button', { name: /Caisse/ }).first().click();
  await page.getByRole('button', { name: 'Ajouter Opération caisse église' }).click();
  await page.getByLabel(/^Membre \/ Trésorier/).fill('Diacre Albert');
  await page.getByLabel(/^Libellé transparent/).fill('Changement du banc');
  await page.getByLabel(/^Montant/).fill('7000');
  await page.getByRole('button', { name: 'Garder le texte libre' }).click();
  const saved = Date.now();
  await page.getByRole('button', { name: 'Enregistrer', exact: true }).click();
  await page.getByText('Enregistrement créé avec succès.').waitFor();
  const code = await page.evaluate(
    () =>
      new Promise((resolve) => {
        const open = indexedDB.open('orvane_com_orvane_sanctora');
        open.onsuccess = () => {
          const all = open.result.transaction('caisse_eglise').objectStore('caisse_eglise').getAll();
          all.onsuccess = () => {
            resolve(all.result.find((r) => r.designation === 'Changement du banc')?.reference_mvt);
            open.result.close();
          };
        };
      }),
  );
  const seen = await Promise.all(
    phones.map(async ({ page: p }) => {
      await p
        .locator('table.orvane-table-liste tbody tr[data-id]')
        .filter({ hasText: code })
        .first()
        .waitFor({ timeout: 120_000 });
      return Date.now() - saved;
    }),
  );
  const pushed = await page.evaluate(() => ({ ...window.orvaneBenchPushes }));
  console.log(
    `  one change on the main device (${code}) shown on every phone: slowest ${(Math.max(...seen) / 1000).toFixed(1)} s,` +
      ` fastest ${(Math.min(...seen) / 1000).toFixed(1)} s (target < 5 s);` +
      ` snapshot handed to the server ${((pushed.lastStart - saved) / 1000).toFixed(1)} s after the save,` +
      ` taken by it ${((pushed.lastEnd - pushed.lastStart) / 1000).toFixed(1)} s later`,
  );
} finally {
  await browser.close();
  host.child.kill();
  rmSync(home, { recursive: true, force: true });
}
