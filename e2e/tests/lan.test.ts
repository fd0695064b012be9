import { test, expect, type Browser, type BrowserContext, type Page } from '@playwright/test';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { installBridgeShim, startTestHost, type RunningTestHost } from '../support/testHost';
import { createOwner } from './helpers';

// LAN sharing with the real host: the owner's page drives the headless test host, whose LAN
// server serves a second, phone-sized browser context at the server's own address.

test.describe.configure({ timeout: 180_000 });

let home: string;
let host: RunningTestHost;

test.beforeEach(async () => {
  home = mkdtempSync(path.join(tmpdir(), 'orvane-lan-'));
  host = await startTestHost({
    PATH: process.env.PATH,
    HOME: home,
    TMPDIR: home,
    LOCALAPPDATA: path.join(home, 'appdata'),
  });
});

test.afterEach(() => {
  host?.stop();
  rmSync(home, { recursive: true, force: true });
});

type Row = Record<string, unknown>;

/** Every row of one table of the main device's record database. */
async function readTable(page: Page, table: string): Promise<Row[]> {
  return page.evaluate(async (name) => {
    const open = indexedDB.open('orvane_com_orvane_sanctora');
    const db: IDBDatabase = await new Promise((ok, ko) => {
      open.onsuccess = () => ok(open.result);
      open.onerror = () => ko(open.error);
    });
    const rows: Row[] = await new Promise((ok) => {
      const r = db.transaction(name).objectStore(name).getAll();
      r.onsuccess = () => ok(r.result as Row[]);
    });
    db.close();
    return rows;
  }, table);
}

const CAISSE = 'caisse_eglise';
const rows = (page: Page) => page.locator('table.orvane-table-liste tbody tr[data-id]');
const status = (page: Page, text: string | RegExp) =>
  page.getByRole('status').filter({ hasText: text });

/** The owner's desktop page, with sharing started; answers the server's address. */
async function startSharing(page: Page): Promise<string> {
  await page.addInitScript(installBridgeShim, host.token);
  await page.setViewportSize({ width: 1280, height: 900 });
  await createOwner(page, 'Pasteur', `${host.baseUrl}/`);
  await page.getByRole('button', { name: 'Charger des exemples (5 modules)' }).click();
  await expect(page.getByRole('button', { name: 'Charger des exemples (5 modules)' })).toBeHidden();
  await page.getByRole('navigation', { name: 'Navigation' }).getByRole('button', { name: 'Équipe' }).click();
  await page.getByRole('button', { name: 'Activer le partage Wi-Fi local' }).click();
  const started = status(page, 'Partage Wi-Fi local actif sur');
  await expect(started).toHaveText(
    /^Partage Wi-Fi local actif sur http:\/\/[\d.]+:\d+\. Vos collaborateurs peuvent scanner le QR Code ou ouvrir le lien d'invitation\.$/,
  );
  const url = /sur (http:\/\/[\d.]+:\d+)\./.exec((await started.textContent()) ?? '')![1];
  await expect(page.getByText(`Actif · ${url}`)).toBeVisible();
  await expect(page.getByRole('heading', { name: 'Appareils secondaires connectés (0)' })).toBeVisible();
  return url;
}

/** Creates an operator on the team screen; answers the invitation link shown. */
async function createCollaborator(page: Page, role = 'operateur'): Promise<string> {
  await page.getByLabel('Nom complet *').fill('Marthe Nkounkou');
  await page.getByLabel('Identifiant *').fill('marthe');
  await page.getByLabel('PIN (6 chiffres) *').fill('004217');
  await page.getByLabel('Mot de passe *').fill('Bethel');
  await page.getByLabel('Rôle').selectOption(role);
  await page.getByRole('button', { name: 'Créer collaborateur & invitation 15 min' }).click();
  await expect(status(page, 'Collaborateur créé')).toBeVisible();
  const link = page.locator('.orvane-invitation-lien span');
  return (await link.textContent()) ?? '';
}

/** A phone joins with the invitation link and personalises its first access. */
async function join(browser: Browser, link: string): Promise<{ phone: Page; context: BrowserContext }> {
  const context = await browser.newContext({
    viewport: { width: 390, height: 844 },
    hasTouch: true,
    isMobile: true,
    userAgent:
      'Mozilla/5.0 (Linux; Android 14; SM-A146P) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/126.0 Mobile Safari/537.36',
    locale: 'fr-FR',
    timezoneId: 'Africa/Brazzaville',
  });
  const phone = await context.newPage();
  await phone.goto(link);
  await expect(phone.getByRole('heading', { name: "Rejoindre l'équipe" })).toBeVisible();
  const code = /invite=(\d{6})/.exec(link)![1];
  await expect(phone.getByLabel("Code d'invitation à 6 chiffres *")).toHaveValue(code);
  await phone.getByRole('button', { name: "Valider le code d'invitation" }).click();
  await expect(phone.getByRole('status')).toHaveText(
    'Invitation validée pour Marthe Nkounkou. Connectez-vous et personnalisez immédiatement votre mot de passe et votre PIN.',
  );
  await expect(phone.getByRole('heading', { name: 'Connexion collaborateur' })).toBeVisible();
  await expect(phone.getByLabel('Identifiant collaborateur *')).toHaveValue('marthe');
  await phone.getByLabel('Mot de passe initial (remis par le Propriétaire) *').fill('Bethel');
  await phone.getByLabel('Code PIN initial à 6 chiffres *').fill('004217');
  // The first check that fails names its field.
  await phone.getByLabel('Nouveau mot de passe personnel (6+ car.) *').fill('Bethel');
  await phone.getByLabel('Confirmer le nouveau mot de passe *').fill('Bethel');
  await phone.getByRole('button', { name: "Enregistrer mes accès et ouvrir l'application" }).click();
  await expect(phone.getByRole('alert')).toHaveText(
    'Choisissez un mot de passe différent du mot de passe initial.',
  );
  await expect(phone.getByLabel('Nouveau mot de passe personnel (6+ car.) *')).toBeFocused();
  await phone.getByLabel('Nouveau mot de passe personnel (6+ car.) *').fill('Sion2026');
  await phone.getByLabel('Confirmer le nouveau mot de passe *').fill('Sion2026');
  await phone.getByLabel('Nouveau PIN (6 chiffres) *').fill('739104');
  await phone.getByLabel('Confirmer le nouveau PIN *').fill('739104');
  await phone.getByRole('button', { name: "Enregistrer mes accès et ouvrir l'application" }).click();
  await expect(phone.getByText(/^Connecté au Wi-Fi équipe · Marthe Nkounkou \(/)).toBeVisible({
    timeout: 30_000,
  });
  return { phone, context };
}

async function openOnPhone(phone: Page, name: string) {
  await phone.getByRole('button', { name: 'Menu principal' }).click();
  await phone.getByRole('navigation', { name: 'Modules' }).getByRole('button', { name }).click();
}

async function openOnDesktop(page: Page, name: RegExp) {
  await page.getByRole('navigation', { name: 'Navigation' }).getByRole('button', { name }).first().click();
}

/** Enters a cash operation through the form of the open register. */
async function addCashOperation(page: Page, label: string, amount: string) {
  await page.getByRole('button', { name: 'Ajouter Opération caisse église' }).click();
  await page.getByLabel(/^Membre \/ Trésorier/).fill('Diacre Albert');
  await page.getByLabel(/^Libellé transparent/).fill(label);
  await page.getByLabel(/^Montant/).fill(amount);
  await page.getByRole('button', { name: 'Enregistrer', exact: true }).click();
}

test('a phone joins, works with the main device both ways and is revoked', async ({ page, browser }) => {
  const url = await startSharing(page);
  const link = await createCollaborator(page);
  expect(link).toMatch(new RegExp(`^${url.replaceAll('.', '\\.')}/rejoindre-equipe\\?invite=\\d{6}$`));

  const { phone, context } = await join(browser, link);
  await expect(phone.getByText(/^Connecté au Wi-Fi équipe · Marthe Nkounkou \(Opérateur\)$/)).toBeVisible();
  // The samples of the main device are there.
  await openOnPhone(phone, 'Caisse, dépenses et solidarité');
  await expect(rows(phone)).toHaveCount(3);

  // The first access is stored on the main device: the new PIN, not the initial one.
  await expect
    .poll(async () => (await readTable(page, 'comptes')).find((a) => a.identifiant === 'marthe')?.premier_acces, {
      timeout: 10_000,
    })
    .toBe(false);
  await expect(page.getByRole('heading', { name: 'Appareils secondaires connectés (1)' })).toBeVisible({
    timeout: 10_000,
  });
  await expect(page.getByRole('row', { name: /Marthe Nkounkou \(marthe\) Opérateur Téléphone \/ Tablette Android/ })).toBeVisible();

  // A change on the phone reaches the main device's store, in the collaborator's name.
  await addCashOperation(phone, 'Quête du téléphone', '12500');
  await expect(phone.getByText('Enregistrement créé avec succès.')).toBeVisible();
  await expect(rows(phone)).toHaveCount(4);
  const started = Date.now();
  await expect
    .poll(async () => (await readTable(page, CAISSE)).map((r) => r.designation), { timeout: 10_000 })
    .toContain('Quête du téléphone');
  expect(Date.now() - started).toBeLessThan(6_000);
  const journal = await readTable(page, 'journal');
  const created = (await readTable(page, CAISSE)).find((r) => r.designation === 'Quête du téléphone')!;
  expect(journal.find((e) => e.cible === `${CAISSE}:${created.id}`)).toMatchObject({
    utilisateur: 'marthe',
    action: 'CREATION',
  });

  // A change on the main device reaches the phone.
  await openOnDesktop(page, /Caisse/);
  await addCashOperation(page, 'Offrande du maître', '30000');
  await expect(page.getByText('Enregistrement créé avec succès.')).toBeVisible();
  // The phone's narrow list shows the code, the date and the direction.
  await expect(rows(phone)).toHaveCount(5, { timeout: 10_000 });
  await expect(rows(phone).first()).toContainText('CAI-2026-0002');

  // The server refuses an operator's delete with its message; the session stays open.
  const refused = await phone.evaluate(async (id) => {
    const token = sessionStorage.getItem('orvane-wifi-secondary-token');
    const r = await fetch('/api/wifi/mutate', {
      method: 'POST',
      headers: { 'Content-Type': 'application/json', Authorization: `Bearer ${token}` },
      body: JSON.stringify({ type: 'delete', table: 'caisse_eglise', id, op_uuid: crypto.getRandomValues(new Uint32Array(2)).join('-') }),
    });
    return { status: r.status, body: await r.json() };
  }, created.id);
  expect(refused).toEqual({
    status: 403,
    body: { ok: false, erreur: 'Rôle Opérateur : suppression réservée au Gestionnaire ou au Propriétaire.' },
  });
  await phone.getByRole('button', { name: 'Synchroniser' }).click();
  await expect(phone.getByText(/^Connecté au Wi-Fi équipe/)).toBeVisible();

  // Revoking the device sends the phone back to the join page.
  await page.getByRole('navigation', { name: 'Navigation' }).getByRole('button', { name: 'Équipe' }).click();
  await page.getByRole('button', { name: 'Révoquer cet appareil' }).click();
  await expect(status(page, 'déconnecté et révoqué immédiatement')).toHaveText(
    'Appareil « marthe (Téléphone / Tablette Android) » déconnecté et révoqué immédiatement.',
  );
  await expect(phone.getByRole('alert')).toHaveText('Session révoquée par le Propriétaire.', { timeout: 10_000 });
  await expect(phone.getByRole('heading', { name: "Rejoindre l'équipe" })).toBeVisible();
  expect(
    (await readTable(page, 'journal')).filter((e) => e.action === 'REVOCATION_APPAREIL_WIFI'),
  ).toEqual([expect.objectContaining({ cible: 'marthe (Téléphone / Tablette Android)', utilisateur: 'Pasteur' })]);
  await context.close();
});
