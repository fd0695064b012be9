import { test, expect, type Browser, type BrowserContext, type Page } from '@playwright/test';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { installBridgeShim, startTestHost, type RunningTestHost } from '../support/testHost';
import { createOwner, PIN, readTable } from './helpers';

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
  await page
    .getByRole('navigation', { name: 'Navigation' })
    .getByRole('button', { name: 'Équipe' })
    .click();
  await page.getByRole('button', { name: 'Activer le partage Wi-Fi local' }).click();
  const started = status(page, 'Partage Wi-Fi local actif sur');
  await expect(started).toHaveText(
    /^Partage Wi-Fi local actif sur http:\/\/[\d.]+:\d+\. Vos collaborateurs peuvent scanner le QR Code ou ouvrir le lien d'invitation\.$/,
  );
  const url = /sur (http:\/\/[\d.]+:\d+)\./.exec((await started.textContent()) ?? '')![1];
  await expect(page.getByText(`Actif · ${url}`)).toBeVisible();
  await expect(
    page.getByRole('heading', { name: 'Appareils secondaires connectés (0)' }),
  ).toBeVisible();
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
async function join(
  browser: Browser,
  link: string,
): Promise<{ phone: Page; context: BrowserContext }> {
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
  await phone
    .getByRole('button', { name: "Enregistrer mes accès et ouvrir l'application" })
    .click();
  await expect(phone.getByRole('alert')).toHaveText(
    'Choisissez un mot de passe différent du mot de passe initial.',
  );
  await expect(phone.getByLabel('Nouveau mot de passe personnel (6+ car.) *')).toBeFocused();
  await phone.getByLabel('Nouveau mot de passe personnel (6+ car.) *').fill('Sion2026');
  await phone.getByLabel('Confirmer le nouveau mot de passe *').fill('Sion2026');
  await phone.getByLabel('Nouveau PIN (6 chiffres) *').fill('739104');
  await phone.getByLabel('Confirmer le nouveau PIN *').fill('739104');
  await phone
    .getByRole('button', { name: "Enregistrer mes accès et ouvrir l'application" })
    .click();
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
  await page
    .getByRole('navigation', { name: 'Navigation' })
    .getByRole('button', { name })
    .first()
    .click();
}

/** Enters a cash operation through the form of the open register. */
async function addCashOperation(page: Page, label: string, amount: string) {
  await page.getByRole('button', { name: 'Ajouter Opération caisse église' }).click();
  await page.getByLabel(/^Membre \/ Trésorier/).fill('Diacre Albert');
  await page.getByLabel(/^Libellé transparent/).fill(label);
  await page.getByLabel(/^Montant/).fill(amount);
  // No member record carries this name: it is kept as a free text, on purpose.
  await page.getByRole('button', { name: 'Garder le texte libre' }).click();
  await page.getByRole('button', { name: 'Enregistrer', exact: true }).click();
}

test('a phone joins, works with the main device both ways and is revoked', async ({
  page,
  browser,
}) => {
  const url = await startSharing(page);
  const link = await createCollaborator(page);
  expect(link).toMatch(
    new RegExp(`^${url.replaceAll('.', '\\.')}/rejoindre-equipe\\?invite=\\d{6}$`),
  );

  const { phone, context } = await join(browser, link);
  await expect(
    phone.getByText(/^Connecté au Wi-Fi équipe · Marthe Nkounkou \(Opérateur\)$/),
  ).toBeVisible();
  // The samples of the main device are there.
  await openOnPhone(phone, 'Caisse, dépenses et solidarité');
  await expect(rows(phone)).toHaveCount(3);

  // The first access is stored on the main device: the new PIN, not the initial one.
  await expect
    .poll(
      async () =>
        (await readTable(page, 'comptes')).find((a) => a.identifiant === 'marthe')?.premier_acces,
      {
        timeout: 10_000,
      },
    )
    .toBe(false);
  await expect(
    page.getByRole('heading', { name: 'Appareils secondaires connectés (1)' }),
  ).toBeVisible({
    timeout: 10_000,
  });
  await expect(
    page.getByRole('row', {
      name: /Marthe Nkounkou \(marthe\) Opérateur Téléphone \/ Tablette Android/,
    }),
  ).toBeVisible();

  // A change on the phone reaches the main device's store, in the collaborator's name.
  await addCashOperation(phone, 'Quête du téléphone', '12500');
  await expect(phone.getByText('Enregistrement créé avec succès.')).toBeVisible();
  await expect(rows(phone)).toHaveCount(4);
  const started = Date.now();
  await expect
    .poll(async () => (await readTable(page, CAISSE)).map((r) => r.designation), {
      timeout: 10_000,
    })
    .toContain('Quête du téléphone');
  expect(Date.now() - started).toBeLessThan(6_000);
  const journal = await readTable(page, 'journal');
  const created = (await readTable(page, CAISSE)).find(
    (r) => r.designation === 'Quête du téléphone',
  )!;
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
  // Its code takes the next number of the year on the main device's clock.
  const year = await page.evaluate(() => new Date().getFullYear());
  await expect(rows(phone).first()).toContainText(`CAI-${year}-0002`);

  // The server refuses an operator's delete with its message; the session stays open.
  const refused = await phone.evaluate(async (id) => {
    const token = sessionStorage.getItem('orvane-wifi-secondary-token');
    const r = await fetch('/api/wifi/mutate', {
      method: 'POST',
      headers: { 'Content-Type': 'application/json', Authorization: `Bearer ${token}` },
      body: JSON.stringify({
        type: 'delete',
        table: 'caisse_eglise',
        id,
        op_uuid: crypto.getRandomValues(new Uint32Array(2)).join('-'),
      }),
    });
    return { status: r.status, body: await r.json() };
  }, created.id);
  expect(refused).toEqual({
    status: 403,
    body: {
      ok: false,
      erreur: 'Rôle Opérateur : suppression réservée au Gestionnaire ou au Propriétaire.',
    },
  });
  await phone.getByRole('button', { name: 'Synchroniser' }).click();
  await expect(phone.getByText(/^Connecté au Wi-Fi équipe/)).toBeVisible();

  await page
    .getByRole('navigation', { name: 'Navigation' })
    .getByRole('button', { name: 'Équipe' })
    .click();

  // A second device logs in directly with the personal password and PIN.
  const laptop = await browser.newContext({
    viewport: { width: 1024, height: 768 },
    userAgent:
      'Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 Chrome/126.0 Safari/537.36',
  });
  const second = await laptop.newPage();
  await second.goto(`${url}/`);
  await second.getByRole('tab', { name: 'Connexion directe' }).click();
  await second.getByLabel('Identifiant collaborateur *').fill('Marthe');
  await second.getByLabel('Mot de passe personnel *').fill('Sion2026');
  await second.getByLabel('Code PIN personnel à 6 chiffres *').fill('004217');
  await second.getByRole('button', { name: "Se connecter à l'équipe" }).click();
  await expect(second.getByRole('alert')).toHaveText('Code PIN incorrect.', { timeout: 15_000 });
  await second.getByLabel('Code PIN personnel à 6 chiffres *').fill('739104');
  await second.getByRole('button', { name: "Se connecter à l'équipe" }).click();
  await expect(
    second.getByText(/^Connecté au Wi-Fi équipe · Marthe Nkounkou \(Opérateur\)$/),
  ).toBeVisible({
    timeout: 15_000,
  });
  await expect(
    page.getByRole('heading', { name: 'Appareils secondaires connectés (2)' }),
  ).toBeVisible({
    timeout: 10_000,
  });

  // Revoking the phone sends it back to the join page; the other device stays.
  await page
    .getByRole('row', { name: /Téléphone \/ Tablette Android/ })
    .getByRole('button', { name: 'Révoquer cet appareil' })
    .click();
  await expect(status(page, 'déconnecté et révoqué immédiatement')).toHaveText(
    'Appareil « marthe (Téléphone / Tablette Android) » déconnecté et révoqué immédiatement.',
  );
  await expect(phone.getByRole('alert')).toHaveText('Session révoquée par le Propriétaire.', {
    timeout: 10_000,
  });
  await expect(phone.getByRole('heading', { name: "Rejoindre l'équipe" })).toBeVisible();
  expect(
    (await readTable(page, 'journal')).filter((e) => e.action === 'REVOCATION_APPAREIL_WIFI'),
  ).toEqual([
    expect.objectContaining({
      cible: 'marthe (Téléphone / Tablette Android)',
      utilisateur: 'Pasteur',
    }),
  ]);
  await expect(
    page.getByRole('heading', { name: 'Appareils secondaires connectés (1)' }),
  ).toBeVisible();
  await second.getByRole('button', { name: 'Synchroniser' }).click();
  await expect(second.getByText(/^Connecté au Wi-Fi équipe/)).toBeVisible();
  await laptop.close();
  await context.close();
});

/** The journal of the main device in append order. */
async function journalInOrder(page: Page): Promise<Row[]> {
  return (await readTable(page, 'journal')).sort((a, b) => Number(a.sequence) - Number(b.sequence));
}

test('three changes made offline queue in order and replay when the Wi-Fi returns', async ({
  page,
  browser,
}) => {
  await startSharing(page);
  const { phone, context } = await join(browser, await createCollaborator(page));
  await openOnPhone(phone, 'Caisse, dépenses et solidarité');
  await expect(rows(phone)).toHaveCount(3);

  await context.setOffline(true);
  for (const [label, amount] of [
    ['Hors ligne un', '1000'],
    ['Hors ligne deux', '2000'],
    ['Hors ligne trois', '3000'],
  ]) {
    await addCashOperation(phone, label, amount);
    await expect(
      phone.getByRole('status').filter({ hasText: 'opération mise en brouillon' }),
    ).toContainText(
      'Hors ligne : opération mise en brouillon local et sera synchronisée au retour du Wi-Fi.',
    );
  }
  await expect(rows(phone)).toHaveCount(6);
  await expect(
    phone.getByText(
      /^Hors ligne \(brouillons locaux actifs\) · Marthe Nkounkou \(Opérateur\) · 3 opération\(s\) en attente$/,
    ),
  ).toBeVisible();
  const queued = await phone.evaluate(() =>
    (
      JSON.parse(localStorage.getItem('orvane-wifi-offline-queue') ?? '[]') as {
        record: { designation: string };
      }[]
    ).map((m) => m.record.designation),
  );
  expect(queued).toEqual(['Hors ligne un', 'Hors ligne deux', 'Hors ligne trois']);
  // Nothing has reached the main device.
  await page.waitForTimeout(2500);
  expect(
    (await readTable(page, CAISSE)).filter((r) => String(r.designation).startsWith('Hors ligne')),
  ).toEqual([]);

  await context.setOffline(false);
  await expect(
    phone.getByText(/^Connecté au Wi-Fi équipe · Marthe Nkounkou \(Opérateur\)$/),
  ).toBeVisible({
    timeout: 15_000,
  });
  await expect
    .poll(
      async () =>
        (await readTable(page, CAISSE)).filter((r) =>
          String(r.designation).startsWith('Hors ligne'),
        ).length,
      {
        timeout: 10_000,
      },
    )
    .toBe(3);
  const created = await readTable(page, CAISSE);
  const idOf = (label: string) => created.find((r) => r.designation === label)!.id;
  const order = (await journalInOrder(page))
    .filter((e) => e.utilisateur === 'marthe' && e.action === 'CREATION')
    .map((e) => e.cible);
  expect(order).toEqual(
    ['Hors ligne un', 'Hors ligne deux', 'Hors ligne trois'].map((l) => `${CAISSE}:${idOf(l)}`),
  );
  expect(await phone.evaluate(() => localStorage.getItem('orvane-wifi-offline-queue'))).toBe('[]');
  await expect(rows(phone)).toHaveCount(6);
  await context.close();
});

test('a phone off the Wi-Fi is told why a screen does not open, and opens it once back', async ({
  page,
  browser,
}) => {
  await startSharing(page);
  // The join page itself is fetched from the LAN server on first use.
  const { phone, context } = await join(browser, await createCollaborator(page));

  await context.setOffline(true);
  await openOnPhone(phone, 'Aide interactive');
  const failure = phone.getByRole('alert').filter({ hasText: "Cet écran n'a pas pu être chargé." });
  await expect(failure).toContainText(
    "La connexion avec l'appareil maître semble coupée\u00A0: vérifiez que cet appareil est toujours sur le même Wi-Fi que lui, puis réessayez.",
  );
  const help = phone.getByRole('heading', {
    name: 'Aide interactive hors ligne — ORVANE Sanctora',
  });
  await expect(help).toBeHidden();

  await context.setOffline(false);
  await failure.getByRole('button', { name: 'Réessayer' }).click();
  await expect(help).toBeVisible();
  await expect(failure).toBeHidden();
  await context.close();
});

test("a change the phone was told was saved survives the program's end", async ({
  page,
  browser,
}) => {
  await startSharing(page);
  const { phone, context } = await join(browser, await createCollaborator(page));
  await openOnPhone(phone, 'Caisse, dépenses et solidarité');

  // The desktop page goes away, so nothing pulls; the phone's change is acknowledged.
  const desktop = host.baseUrl;
  await page.goto('about:blank');
  await addCashOperation(phone, 'Quête avant la coupure', '4500');
  await expect(phone.getByText('Enregistrement créé avec succès.')).toBeVisible();

  // The program ends and starts again on the same address and data folder.
  host.stop();
  await new Promise((resolve) => setTimeout(resolve, 500));
  host = await startTestHost(
    { PATH: process.env.PATH, HOME: home, TMPDIR: home, LOCALAPPDATA: path.join(home, 'appdata') },
    Number(new URL(desktop).port),
  );
  // The desktop program opens again: the same registers, behind the lock screen.
  const desktopAgain = await page.context().newPage();
  await desktopAgain.addInitScript(installBridgeShim, host.token);
  await desktopAgain.goto(`${host.baseUrl}/`);
  await desktopAgain.getByLabel('Code PIN (6 chiffres) *').fill(PIN);
  await desktopAgain.getByRole('button', { name: "Déverrouiller l'application" }).click();
  await desktopAgain
    .getByRole('navigation', { name: 'Navigation' })
    .getByRole('button', { name: 'Équipe' })
    .click();
  await expect(desktopAgain.getByText('Serveur Wi-Fi arrêté')).toBeVisible();
  expect((await readTable(desktopAgain, CAISSE)).map((r) => r.designation)).not.toContain(
    'Quête avant la coupure',
  );

  // Sharing starts again: the change kept by the server reaches the registers.
  await desktopAgain.getByRole('button', { name: 'Activer le partage Wi-Fi local' }).click();
  await expect
    .poll(
      async () =>
        (await readTable(desktopAgain, CAISSE)).find(
          (r) => r.designation === 'Quête avant la coupure',
        ),
      {
        timeout: 10_000,
      },
    )
    .toMatchObject({ montant_mvt: 4500 });
  const created = (await readTable(desktopAgain, CAISSE)).find(
    (r) => r.designation === 'Quête avant la coupure',
  )!;
  expect(
    (await readTable(desktopAgain, 'journal')).find((e) => e.cible === `${CAISSE}:${created.id}`),
  ).toMatchObject({
    utilisateur: 'marthe',
    action: 'CREATION',
  });
  await context.close();
});

/** Opens the edit form of a cash operation by its code, on the phone. */
async function editOnPhone(phone: Page, code: string) {
  await rows(phone).filter({ hasText: code }).getByRole('button', { name: 'Actions' }).click();
  await phone.getByRole('button', { name: "Modifier l'enregistrement" }).click();
  await expect(
    phone.getByRole('heading', { name: 'Modifier — Opération caisse église' }),
  ).toBeVisible();
}

/** The main device edits the label of a cash operation through its form. */
async function editOnDesktop(page: Page, code: string, label: string) {
  await rows(page).filter({ hasText: code }).getByRole('button', { name: 'Ouvrir' }).click();
  await page.getByRole('button', { name: 'Modifier', exact: true }).click();
  await page.getByLabel(/^Libellé transparent/).fill(label);
  await page.getByRole('button', { name: 'Mettre à jour' }).click();
  await expect(page.getByText('Modifications enregistrées.')).toBeVisible();
  // Back from the record's sheet to the list.
  await page.locator('.orvane-barre-contexte').getByRole('button', { name: 'Fermer' }).click();
}

/** Waits until the server's copy of a record carries the given label. */
async function serverHas(phone: Page, code: string, label: string) {
  await expect
    .poll(
      () =>
        phone.evaluate(async (wanted) => {
          const token = sessionStorage.getItem('orvane-wifi-secondary-token');
          const r = await fetch('/api/wifi/snapshot', {
            headers: { Authorization: `Bearer ${token}` },
          });
          const body = (await r.json()) as { tables: Record<string, Row[]> };
          return body.tables.caisse_eglise.find((x) => x.reference_mvt === wanted)?.designation;
        }, code),
      { timeout: 10_000 },
    )
    .toBe(label);
}

test('a concurrent edit opens the conflict dialog on the phone; both choices work', async ({
  page,
  browser,
}) => {
  await startSharing(page);
  const { phone, context } = await join(browser, await createCollaborator(page, 'gestionnaire'));
  await openOnPhone(phone, 'Caisse, dépenses et solidarité');
  await openOnDesktop(page, /Caisse/);
  const code = 'CAI-SNC-401';
  const designation = async () =>
    (await readTable(page, CAISSE)).find((r) => r.reference_mvt === code)?.designation;

  // Round one: the phone keeps its version.
  await editOnPhone(phone, code);
  await editOnDesktop(page, code, 'Version du maître');
  await serverHas(phone, code, 'Version du maître');
  await phone.getByLabel(/^Libellé transparent/).fill('Version du téléphone');
  await phone.getByRole('button', { name: 'Mettre à jour' }).click();
  const dialog = phone.getByRole('dialog', { name: 'Résolution de conflit de synchronisation' });
  await expect(dialog.getByRole('heading')).toHaveText('Conflit de synchronisation (1 restant)');
  await expect(dialog).toContainText('Conflit Wi-Fi (HTTP 409)');
  await expect(dialog).toContainText(
    /Module\s: Caisse, dépenses et solidarité · Fiche ex-module5-1 ·/,
  );
  const differing = dialog.locator('tr.orvane-conflit-difference');
  await expect(differing).toHaveCount(1);
  await expect(differing).toContainText('Libellé transparent');
  await expect(differing).toContainText('Version du téléphone');
  await expect(differing).toContainText('Version du maître');
  await dialog.getByRole('button', { name: 'Garder ma version locale' }).click();
  await expect(dialog).toBeHidden();
  await expect.poll(designation, { timeout: 10_000 }).toBe('Version du téléphone');
  const kept = (await journalInOrder(page)).filter(
    (e) => e.utilisateur === 'marthe' && e.action === 'MODIFICATION',
  );
  expect(kept).toHaveLength(1);

  // Round two: the phone takes the main device's version.
  await serverHas(phone, code, 'Version du téléphone');
  await expect(rows(phone).filter({ hasText: code })).toHaveCount(1);
  await editOnPhone(phone, code);
  await editOnDesktop(page, code, 'Seconde version du maître');
  await serverHas(phone, code, 'Seconde version du maître');
  await phone.getByLabel(/^Libellé transparent/).fill('Seconde version du téléphone');
  await phone.getByRole('button', { name: 'Mettre à jour' }).click();
  await expect(dialog.getByRole('heading')).toHaveText('Conflit de synchronisation (1 restant)');
  await dialog.getByRole('button', { name: 'Prendre la version distante' }).click();
  await expect(dialog).toBeHidden();
  await phone.waitForTimeout(3000);
  expect(await designation()).toBe('Seconde version du maître');
  await rows(phone).filter({ hasText: code }).getByRole('button', { name: 'Actions' }).click();
  await phone.getByRole('button', { name: 'Ouvrir la fiche détaillée' }).click();
  await expect(phone.getByText('Seconde version du maître')).toBeVisible();
  await context.close();
});
