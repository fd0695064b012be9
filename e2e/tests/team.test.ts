import { test, expect, type Page } from '@playwright/test';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { CHURCH, createOwner, readTable } from './helpers';

// The team screen as the owner uses it: collaborators, invitations, QR code, team document.

let folder: string;
test.beforeAll(() => {
  folder = mkdtempSync(join(tmpdir(), 'orvane-equipe-'));
});
test.afterAll(() => rmSync(folder, { recursive: true, force: true }));

type Row = Record<string, unknown>;


async function openTeam(page: Page) {
  await page
    .getByRole('navigation', { name: 'Navigation' })
    .getByRole('button', { name: 'Équipe & Wi-Fi' })
    .click();
  await expect(
    page.getByRole('heading', { name: 'Partage Wi-Fi local multi-appareils' }),
  ).toBeVisible();
}

interface Collaborator {
  nom: string;
  identifiant: string;
  pin: string;
  motDePasse: string;
  role?: string;
  telephone?: string;
}

async function fillCollaborator(page: Page, c: Collaborator) {
  await page.getByLabel('Nom complet *').fill(c.nom);
  await page.getByLabel('Identifiant *').fill(c.identifiant);
  await page.getByLabel('PIN (6 chiffres) *').fill(c.pin);
  await page.getByLabel('Mot de passe *').fill(c.motDePasse);
  if (c.telephone !== undefined) await page.getByLabel('N° WhatsApp').fill(c.telephone);
  if (c.role) await page.getByLabel('Rôle').selectOption(c.role);
}

const createButton = (page: Page) =>
  page.getByRole('button', { name: 'Créer collaborateur & invitation 15 min' });

/** Creates a collaborator through the form; answers the invitation code shown. */
async function createCollaborator(page: Page, c: Collaborator): Promise<string> {
  await fillCollaborator(page, c);
  await createButton(page).click();
  const status = page.getByRole('status').filter({ hasText: 'Collaborateur créé' });
  await expect(status).toHaveText(
    /^Collaborateur créé \(premier accès protégé\)\. Invitation \d{6} valable 15 minutes prête\.$/,
  );
  return /Invitation (\d{6})/.exec((await status.textContent()) ?? '')![1];
}

/** Replaces window.open so that the links the page opens are kept, not followed. */
async function keepOpenedLinks(page: Page) {
  await page.evaluate(() => {
    const opened: string[] = [];
    (window as unknown as { opened: string[] }).opened = opened;
    window.open = (url?: string | URL) => {
      opened.push(String(url));
      return null;
    };
  });
}
const openedLinks = (page: Page) =>
  page.evaluate(() => (window as unknown as { opened: string[] }).opened);

test.use({ viewport: { width: 1280, height: 900 } });

test('the owner creates a collaborator, shares the invitation and manages the account', async ({
  page,
  context,
  baseURL,
}) => {
  await context.grantPermissions(['clipboard-read', 'clipboard-write']);
  await createOwner(page);
  await openTeam(page);
  await expect(page.getByText('Serveur Wi-Fi arrêté')).toBeVisible();
  await expect(page.getByLabel('N° WhatsApp')).toHaveValue('+242 ');
  await expect(page.getByLabel('Rôle')).toHaveValue('operateur');
  await expect(page.getByLabel('Nom Wi-Fi')).toHaveValue('Wi-Fi Équipe');

  // A password of five characters is refused, and its field takes the focus.
  const marthe = {
    nom: 'Marthe Nkounkou',
    identifiant: '  Marthe ',
    pin: '004217',
    motDePasse: 'Bethel',
    role: 'gestionnaire',
    telephone: '+242 06 123 45 67',
  };
  await fillCollaborator(page, { ...marthe, motDePasse: 'Betel' });
  await createButton(page).click();
  await expect(page.getByRole('alert')).toHaveText(
    "Saisissez le nom complet, l'identifiant, un mot de passe initial (6 caractères min.) et un PIN initial à 6 chiffres.",
  );
  await expect(page.getByLabel('Mot de passe *')).toBeFocused();
  // Typing in the form takes the message away.
  await page.getByLabel('Mot de passe *').fill(marthe.motDePasse);
  await expect(page.getByRole('alert')).toHaveCount(0);

  const code = await createCollaborator(page, marthe);
  // The secrets and the name leave the form; number, role and Wi-Fi name stay.
  for (const label of ['Nom complet *', 'Identifiant *', 'PIN (6 chiffres) *', 'Mot de passe *'])
    await expect(page.getByLabel(label)).toHaveValue('');
  await expect(page.getByLabel('N° WhatsApp')).toHaveValue(marthe.telephone);
  await expect(page.getByLabel('Rôle')).toHaveValue('gestionnaire');

  // The invitation: code, exact link, text and a QR code that a reader decodes to the link.
  const link = `${baseURL}/rejoindre-equipe?invite=${code}`;
  const card = page.getByRole('region', { name: `Invitation ${code}` });
  await expect(card.getByText(`Code d'invitation 15 minutes : ${code}`)).toBeVisible();
  await expect(card.getByText(`Lien exact : ${link}`)).toBeVisible();
  const text = (await card.locator('pre').textContent()) ?? '';
  expect(text.split('\n')).toHaveLength(18);
  expect(text).toContain('Bonjour *Marthe Nkounkou*,');
  expect(text).toContain(link);
  expect(text).toContain('votre identifiant *marthe*');
  expect(text).toContain('demandez-en une nouvelle à Jean Mabiala.');
  expect(text).toMatch(/Valable jusqu'à \*\d{2}:\d{2}\*/);
  const qr = card.getByRole('img', { name: `QR Code invitation ${code}` });
  await expect(qr).toHaveJSProperty('width', 176);
  await expect(card.getByText('Scanner pour rejoindre')).toBeVisible();
  const shot = join(folder, 'qr.png');
  await qr.screenshot({ path: shot });
  expect(execFileSync('zbarimg', ['--raw', '-q', shot], { encoding: 'utf8' }).trim()).toBe(link);

  // Copy buttons put the exact texts on the clipboard.
  await card.getByRole('button', { name: 'Copier le lien' }).click();
  await expect(page.getByRole('status')).toHaveText(
    "Lien d'invitation exact copié dans le presse-papiers.",
  );
  expect(await page.evaluate(() => navigator.clipboard.readText())).toBe(link);
  await card.getByRole('button', { name: "Copier l'invitation" }).click();
  await expect(page.getByRole('status')).toHaveText(
    "Message d'invitation copié dans le presse-papiers.",
  );
  expect(await page.evaluate(() => navigator.clipboard.readText())).toBe(text);

  // WhatsApp goes to the collaborator's number, never to the publisher's contact.
  await keepOpenedLinks(page);
  await card.getByRole('button', { name: 'Envoyer sur WhatsApp' }).click();
  await expect(page.getByRole('status')).toHaveText(
    "WhatsApp s'est ouvert avec votre message : appuyez sur Envoyer dans WhatsApp.",
  );
  expect(await openedLinks(page)).toEqual([
    `https://wa.me/242061234567?text=${encodeURIComponent(text)}`,
  ]);

  // The same identifier in capitals is refused; the identifier field takes the focus.
  await fillCollaborator(page, {
    ...marthe,
    identifiant: 'MARTHE',
    pin: '111111',
  });
  await createButton(page).click();
  await expect(page.getByRole('alert')).toHaveText('Cet identifiant existe déjà sur cet appareil.');
  await expect(page.getByLabel('Identifiant *')).toBeFocused();

  // Without a typed number (only the country prefix) WhatsApp opens without recipient.
  const paulCode = await createCollaborator(page, {
    nom: 'Paul Samba',
    identifiant: 'paul',
    pin: '222333',
    motDePasse: '      ',
    role: 'lecteur',
    telephone: '+242 ',
  });
  await page
    .getByRole('region', { name: `Invitation ${paulCode}` })
    .getByRole('button', { name: 'Envoyer sur WhatsApp' })
    .click();
  const links = await openedLinks(page);
  expect(links).toHaveLength(2);
  expect(links[1]).toMatch(/^https:\/\/wa\.me\/\?text=\*ORVANE/);

  // The accounts table: the owner is the master; collaborators wait for their first login.
  const rows = page.locator('.orvane-equipe-table tbody tr');
  await expect(rows).toHaveCount(3);
  await expect(rows.nth(0)).toHaveText(/^PasteurJean MabialaPropriétaire—ActifMaître$/);
  await expect(rows.nth(1)).toContainText('marthe');
  await expect(rows.nth(1)).toContainText('Gestionnaire');
  await expect(rows.nth(1)).toContainText('À personnaliser');
  await expect(rows.nth(2)).toContainText('Lecteur');
  await expect(rows.nth(0).getByRole('button')).toHaveCount(0);

  // Checking codes on the main device.
  const codeInput = page.getByRole('textbox', {
    name: "Vérifier un code d'invitation (15 minutes)",
  });
  const validate = page.getByRole('button', { name: "Valider l'invitation" });
  await codeInput.pressSequentially('12a45');
  await expect(codeInput).toHaveValue('1245');
  await validate.click();
  await expect(page.getByRole('alert')).toHaveText("Saisissez le code d'invitation à 6 chiffres.");
  const unknown = ['000000', '999999'].find((c) => c !== code && c !== paulCode)!;
  await codeInput.fill(unknown);
  await validate.click();
  await expect(page.getByRole('alert')).toHaveText(
    "Aucun code d'invitation correspondant trouvé sur cet appareil maître.",
  );
  await codeInput.fill(code);
  await validate.click();
  await expect(page.getByRole('status')).toHaveText(
    `Invitation ${code} vérifiée et validée pour Marthe Nkounkou (marthe). Ce collaborateur peut se connecter.`,
  );
  await expect(codeInput).toHaveValue('');
  await codeInput.fill(code);
  await validate.click();
  await expect(page.getByRole('alert')).toHaveText('Cette invitation a déjà été utilisée.');

  // A new invitation for Marthe; then revoke and reactivate her.
  await page.getByRole('button', { name: 'Inviter marthe (15 min)' }).click();
  const renewed = page.getByRole('status').filter({ hasText: 'Nouvelle invitation' });
  await expect(renewed).toHaveText(
    /^Nouvelle invitation 15 minutes générée pour Marthe Nkounkou\s:\scode \d{6}\.$/,
  );
  const newCode = /code (\d{6})/.exec((await renewed.textContent()) ?? '')![1];
  await expect(page.getByRole('region', { name: `Invitation ${newCode}` })).toBeVisible();

  await page.getByRole('button', { name: 'Révoquer marthe' }).click();
  await expect(page.getByRole('status')).toHaveText('Accès de marthe révoqué immédiatement.');
  await expect(rows.nth(1)).toContainText('Révoqué');
  await expect(page.getByRole('button', { name: 'Inviter marthe (15 min)' })).toHaveCount(0);
  await page.getByRole('button', { name: 'Réactiver marthe' }).click();
  await expect(page.getByRole('status')).toHaveText('Compte marthe réactivé.');
  await expect(rows.nth(1)).toContainText('Actif');

  // What was stored: hashes only, invitations newest first, a journal with no secret.
  const accounts = await readTable(page, 'comptes');
  const stored = accounts.find((a) => a.identifiant === 'marthe')!;
  expect(stored).toMatchObject({
    role: 'gestionnaire',
    actif: true,
    premier_acces: true,
  });
  expect(stored.pin_hash_hex).toMatch(/^[0-9a-f]{64}$/);
  expect(stored.mot_de_passe_hash_hex).toMatch(/^[0-9a-f]{64}$/);
  const meta = await readTable(page, 'meta');
  const invitations = meta.find((m) => m.cle === 'invitations_equipe')!.valeur as Row[];
  expect(invitations.map((i) => [i.code, i.statut])).toEqual([
    [newCode, 'active'],
    [paulCode, 'active'],
    [code, 'consommee'],
  ]);
  const journal = await readTable(page, 'journal');
  expect(journal.map((e) => e.action)).toEqual(
    expect.arrayContaining([
      'AJOUT_COLLABORATEUR',
      'INVITATION_VALIDEE',
      'REVOCATION_COLLAB',
      'REACTIVATION_COLLAB',
    ]),
  );
  const everything = JSON.stringify([journal, accounts, meta]);
  for (const secret of ['004217', 'Bethel', '222333']) expect(everything).not.toContain(secret);

  // "Imprimer" prints the team document at once, in portrait, through the hidden frame.
  await page.evaluate(() => {
    new MutationObserver(() => {
      const frame = document.querySelector('iframe');
      if (frame?.contentWindow)
        frame.contentWindow.print = () => {
          const html = frame.contentDocument?.documentElement.outerHTML ?? '';
          const portrait = /size: A4 portrait/.test(html) && html.includes('Marthe Nkounkou');
          document.body.setAttribute('data-printed', portrait ? 'portrait' : '?');
        };
    }).observe(document.body, { childList: true });
  });
  await page.getByRole('button', { name: 'Imprimer', exact: true }).click();
  await expect(page.getByRole('status')).toHaveText(
    "Fenêtre d'impression ouverte (A4 portrait) : choisissez l'imprimante puis validez.",
  );
  await expect(page.locator('body[data-printed="portrait"]')).toHaveCount(1);

  // The team document opens in the viewer and saves a PDF that reads back.
  await page.getByRole('button', { name: 'Aperçu & PDF A4' }).click();
  const viewer = page.getByRole('dialog', {
    name: "Visualiseur PDF A4 : État des accès d'équipe & partage Wi-Fi local",
  });
  await expect(viewer).toContainText('Serveur Wi-Fi local arrêté');
  const download = page.waitForEvent('download');
  await viewer.getByRole('button', { name: 'Enregistrer PDF' }).click();
  const file = await download;
  expect(file.suggestedFilename()).toBe('Equipe-WiFi-snc-portrait.pdf');
  const pdf = join(folder, 'equipe.pdf');
  await file.saveAs(pdf);
  const pdfText = execFileSync('pdftotext', [pdf, '-'], {
    encoding: 'utf8',
  }).replace(/\s+/g, ' ');
  for (const expected of [
    "ÉTAT DES ACCÈS D'ÉQUIPE & PARTAGE WI-FI LOCAL",
    'Serveur Wi-Fi local arrêté',
    'EQP-SNC',
    CHURCH,
    'Marthe Nkounkou',
    'Gestionnaire',
    'À personnaliser',
    'Paul Samba',
  ])
    expect(pdfText).toContain(expected);
  expect(readFileSync(pdf).subarray(0, 5).toString()).toBe('%PDF-');
});

/** Locks the session and unlocks it with another account of the list. */
async function switchAccount(page: Page, identifiant: string, pin: string) {
  await page.getByRole('button', { name: 'Verrouiller la session' }).click();
  await page.getByLabel('Compte *').selectOption(identifiant);
  await page.getByLabel('Code PIN (6 chiffres) *').fill(pin);
  await page.getByRole('button', { name: "Déverrouiller l'application" }).click();
  await expect(page.getByRole('heading', { name: /^Tableau de bord — / })).toBeVisible();
}

test('each role sees its own screens and menu entries', async ({ page }) => {
  await createOwner(page);
  await openTeam(page);
  await createCollaborator(page, {
    nom: 'Gérard Bouity',
    identifiant: 'gerard',
    pin: '135790',
    motDePasse: 'gestion',
    role: 'gestionnaire',
  });
  await createCollaborator(page, {
    nom: 'Odile Massamba',
    identifiant: 'odile',
    pin: '246802',
    motDePasse: 'saisie',
    role: 'operateur',
  });
  // An account whose role is none of the four (as a damaged or foreign row could hold).
  await page.evaluate(async () => {
    const open = indexedDB.open('orvane_com_orvane_sanctora');
    const db: IDBDatabase = await new Promise((ok) => (open.onsuccess = () => ok(open.result)));
    const rows: Record<string, unknown>[] = await new Promise((ok) => {
      const r = db.transaction('comptes').objectStore('comptes').getAll();
      r.onsuccess = () => ok(r.result);
    });
    const odile = rows.find((a) => a.identifiant === 'odile')!;
    const tx = db.transaction('comptes', 'readwrite');
    tx.objectStore('comptes').put({
      ...odile,
      id: 'compte-role-inconnu',
      identifiant: 'ines',
      nom_complet: 'Inès Ngoma',
      role: 'superviseur',
    });
    await new Promise((ok) => (tx.oncomplete = ok));
    db.close();
  });
  await page.reload();

  const sidebar = page.getByRole('navigation', { name: 'Navigation' });
  const entry = (name: string) => sidebar.getByRole('button', { name, exact: true });
  const settings = page.getByRole('button', { name: 'Paramètres' });

  // The manager: the journal, not the team nor the settings.
  await switchAccount(page, 'gerard', '135790');
  await expect(page.getByText('Session : Gérard Bouity (Gestionnaire)')).toBeVisible();
  await expect(entry("Journal d'audit")).toBeVisible();
  await expect(entry('Équipe & Wi-Fi')).toHaveCount(0);
  await expect(settings).toHaveCount(0);
  await entry("Journal d'audit").click();
  const journalRows = page.locator('.orvane-journal-table tbody tr');
  await expect(journalRows.first()).toContainText('AJOUT_COLLABORATEUR');
  await expect(journalRows.first()).toContainText('odile');
  await page.getByRole('button', { name: "Vérifier l'intégrité SHA-256" }).click();
  await expect(page.getByRole('status')).toHaveText('Chaîne SHA-256 intacte (4 entrées).');

  // The operator and the unknown role: neither journal nor team.
  for (const [identifiant, pin, session] of [
    ['odile', '246802', 'Odile Massamba (Opérateur)'],
    ['ines', '246802', 'Inès Ngoma (Lecteur)'],
  ]) {
    await switchAccount(page, identifiant, pin);
    await expect(page.getByText(`Session : ${session}`)).toBeVisible();
    await expect(entry('Formation')).toBeVisible();
    await expect(entry("Journal d'audit")).toHaveCount(0);
    await expect(entry('Équipe & Wi-Fi')).toHaveCount(0);
    await expect(settings).toHaveCount(0);
  }
  // The unknown role reads only: no creation in a register.
  await sidebar.getByRole('button', { name: 'Fidèles, familles et baptêmes' }).click();
  await expect(page.getByRole('heading', { name: 'Fidèles, familles et baptêmes' })).toBeVisible();
  await expect(page.getByRole('button', { name: 'Ajouter Fidèle / Membre' })).toHaveCount(0);
});

test.describe('phone 390 × 844', () => {
  test.use({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true });

  test('the invitation comes into view and its QR code decodes', async ({ page, baseURL }) => {
    await createOwner(page);
    await page.getByRole('button', { name: 'Menu principal' }).click();
    await page
      .getByRole('navigation', { name: 'Modules' })
      .getByRole('button', { name: 'Équipe & Wi-Fi' })
      .click();
    const code = await createCollaborator(page, {
      nom: 'Esther Loubaki',
      identifiant: 'esther',
      pin: '975310',
      motDePasse: 'louange',
    });
    const qr = page.getByRole('img', { name: `QR Code invitation ${code}` });
    await expect(qr).toBeInViewport();
    // Once the page has scrolled to it, nothing (the sticky header) lies over the code.
    await page.waitForFunction(
      () =>
        new Promise((settled) => {
          const y = window.scrollY;
          setTimeout(() => settled(y > 0 && window.scrollY === y), 200);
        }),
    );
    expect(
      await qr.evaluate((img) => {
        const r = img.getBoundingClientRect();
        return document.elementFromPoint(r.left + r.width / 2, r.top + 4) === img;
      }),
    ).toBe(true);
    const shot = join(folder, 'qr-telephone.png');
    await qr.screenshot({ path: shot });
    expect(execFileSync('zbarimg', ['--raw', '-q', shot], { encoding: 'utf8' }).trim()).toBe(
      `${baseURL}/rejoindre-equipe?invite=${code}`,
    );
  });
});
