import { test, expect, type Page } from '@playwright/test';

const layouts = [
  {
    name: 'bureau 1280 × 800',
    use: { viewport: { width: 1280, height: 800 } },
    phone: false,
  },
  {
    name: 'téléphone 390 × 844',
    use: {
      viewport: { width: 390, height: 844 },
      hasTouch: true,
      isMobile: true,
    },
    phone: true,
  },
];

const CHURCH = 'Église Béthel de Bacongo';
const PIN = '042917';

async function fillOwnerSetup(page: Page, identifiant = 'Pasteur') {
  await page.getByLabel('Identifiant du Propriétaire *').fill(identifiant);
  await page.getByLabel('Code PIN personnel (6 chiffres) *').fill(PIN);
  await page.getByLabel('Confirmer le code PIN *').fill(PIN);
  await page.getByRole('button', { name: 'Configurer ma structure' }).click();
  await page.getByLabel('Nom de votre structure').fill(CHURCH);
  await page.getByLabel('Nom complet du signataire').fill('Jean Mabiala');
}

async function createOwner(page: Page) {
  await page.goto('/');
  await fillOwnerSetup(page);
  await page.getByRole('button', { name: 'Créer le compte et démarrer' }).click();
  await page.getByRole('button', { name: "J'ai noté mon code de secours" }).click();
  await expect(page.getByRole('heading', { name: `Tableau de bord — ${CHURCH}` })).toBeVisible();
}

async function typePinOnKeypad(page: Page, pin: string) {
  for (const digit of pin) await page.getByRole('button', { name: digit, exact: true }).click();
}

for (const layout of layouts) {
  test.describe(layout.name, () => {
    test.use(layout.use);

    test('first start: set-up checks, creation, reload, lock screen in a new window', async ({
      page,
      browser,
    }) => {
      await page.goto('/');
      await expect(page.getByText("Initialisation de l'appareil maître")).toBeVisible();

      await page.getByLabel('Identifiant du Propriétaire *').fill('   ');
      await page.getByRole('button', { name: 'Créer le compte et démarrer' }).click();
      await expect(page.getByRole('alert')).toHaveText(
        "L'identifiant Propriétaire est obligatoire.",
      );

      // Nothing is taken out of the PIN behind the person's back: a letter is pointed out at
      // once, and a PIN that is not six digits is refused, even from step 2, where the person
      // is brought back to the PIN field.
      const pinField = page.getByLabel('Code PIN personnel (6 chiffres) *');
      await page.getByLabel('Identifiant du Propriétaire *').fill('Pasteur');
      await pinField.pressSequentially('12ab34567');
      await expect(pinField).toHaveValue('12ab34567');
      await expect(page.getByRole('alert')).toHaveText(
        'Le code PIN ne contient que des chiffres : retirez les lettres et les signes.',
      );
      await expect(page.getByText('Ce code PIN ne peut pas être retrouvé')).toBeVisible();
      await pinField.fill('12345');
      await expect(page.getByRole('alert')).toHaveCount(0);
      await page.getByRole('button', { name: 'Configurer ma structure' }).click();
      await page.getByRole('button', { name: 'Créer le compte et démarrer' }).click();
      await expect(page.getByRole('alert')).toHaveText(
        'Le code PIN doit comporter exactement 6 chiffres.',
      );
      await expect(pinField).toBeFocused();
      await expect(pinField).toHaveAttribute('aria-invalid', 'true');
      // The message goes as soon as six digits are there.
      await pinField.pressSequentially('6');
      await expect(page.getByRole('alert')).toHaveCount(0);
      // Typed twice: a different confirmation is refused, on its own field.
      await page.getByLabel('Confirmer le code PIN *').fill('123465');
      await page.getByRole('button', { name: 'Créer le compte et démarrer' }).click();
      await expect(page.getByRole('alert')).toHaveText(
        'Les deux codes PIN ne correspondent pas : saisissez le même code deux fois.',
      );
      await expect(page.getByLabel('Confirmer le code PIN *')).toBeFocused();
      await page.getByRole('button', { name: 'Configurer ma structure' }).click();

      // The draft brings back the step and the fields, never the PIN.
      await page.getByLabel('Nom de votre structure').fill(CHURCH);
      await page.reload();
      await expect(page.getByLabel('Nom de votre structure')).toHaveValue(CHURCH);
      await page.getByRole('button', { name: 'Précédent' }).click();
      await expect(page.getByLabel('Identifiant du Propriétaire *')).toHaveValue('Pasteur');
      await expect(page.getByLabel('Code PIN personnel (6 chiffres) *')).toHaveValue('');
      expect(
        await page.evaluate(() => localStorage.getItem('orvane-assistant-draft-v1')),
      ).not.toContain('12345');
      await expect(page.getByLabel('Confirmer le code PIN *')).toHaveValue('');

      await page.getByLabel('Code PIN personnel (6 chiffres) *').fill(PIN);
      await page.getByLabel('Confirmer le code PIN *').fill(PIN);
      await page.getByRole('button', { name: 'Créer le compte et démarrer' }).click();
      // The recovery code is shown once, before the application opens.
      await expect(page.getByTestId('code-secours')).toHaveText(/^[0-9A-Z]{4}(-[0-9A-Z]{4}){3}$/);
      await page.getByRole('button', { name: "J'ai noté mon code de secours" }).click();
      await expect(
        page.getByRole('heading', { name: `Tableau de bord — ${CHURCH}` }),
      ).toBeVisible();
      await expect(page.getByText('Session : Pasteur (Propriétaire)').first()).toBeVisible();
      await expect(page.getByText(/^SNC-[0-9A-F]{8}$/)).toBeVisible();
      expect(
        await page.evaluate(() => localStorage.getItem('orvane-assistant-draft-v1')),
      ).toBeNull();
      const deviceId = await page.getByText(/^SNC-[0-9A-F]{8}$/).textContent();

      await page.reload();
      await expect(
        page.getByRole('heading', { name: `Tableau de bord — ${CHURCH}` }),
      ).toBeVisible();
      await expect(page.getByText(deviceId ?? '')).toBeVisible();

      // A new window keeps the data but not the session storage: the lock screen opens.
      const state = await page.context().storageState({ indexedDB: true });
      const second = await browser.newContext({
        ...layout.use,
        storageState: state,
      });
      const lockPage = await second.newPage();
      await lockPage.goto('/');
      await expect(
        lockPage.getByText(
          'Saisissez votre code PIN à 6 chiffres pour accéder à vos données locales.',
        ),
      ).toBeVisible();
      await expect(lockPage.getByText('Saisissez vos 6 chiffres')).toBeVisible();

      await lockPage.getByLabel('Compte *').fill('pasteur');
      await typePinOnKeypad(lockPage, '123450');
      await expect(
        lockPage.getByText('6 / 6 chiffres saisis — prêt à déverrouiller'),
      ).toBeVisible();
      await lockPage.getByRole('button', { name: 'OK', exact: true }).click();
      await expect(lockPage.getByRole('alert')).toHaveText(
        'Code PIN incorrect. Veuillez réessayer.',
      );
      await expect(lockPage.getByLabel('Code PIN (6 chiffres) *')).toHaveValue('');
      await expect(lockPage.getByText('Code PIN erroné — saisissez vos 6 chiffres')).toBeVisible();

      // Typing clears the error; the right PIN, identifier typed in lower case, unlocks.
      await lockPage.getByLabel('Code PIN (6 chiffres) *').fill(PIN);
      await expect(lockPage.getByRole('alert')).toHaveCount(0);
      await lockPage.getByRole('button', { name: "Déverrouiller l'application" }).click();
      await expect(
        lockPage.getByRole('heading', { name: `Tableau de bord — ${CHURCH}` }),
      ).toBeVisible();
      expect(await lockPage.evaluate(() => sessionStorage.getItem('orvane-session-uid'))).toMatch(
        /^[0-9a-f-]{36}$/,
      );
      await second.close();
    });

    test('lock screen checks in order and the manual lock', async ({ page }) => {
      await createOwner(page);
      // The PIN field has the focus from the moment the lock screen is in the page, not a frame
      // later: a later move took the focus from the account field as it was being cleared.
      await page.evaluate(() => {
        new MutationObserver((_, observer) => {
          const field = document.querySelector('input[autocomplete="current-password"]');
          if (!field) return;
          observer.disconnect();
          Object.assign(window, { pinFocusedAtOnce: document.activeElement === field });
        }).observe(document.body, { subtree: true, childList: true });
      });
      if (layout.phone) {
        await page.getByRole('button', { name: 'Menu principal' }).click();
        await page
          .getByRole('navigation', { name: 'Modules' })
          .getByRole('button', { name: 'Verrouiller la session' })
          .click();
      } else {
        await expect(page.getByRole('button', { name: 'Verrouiller la session' })).toHaveAttribute(
          'title',
          'Verrouiller (Pasteur)',
        );
        await page.getByRole('button', { name: 'Verrouiller la session' }).click();
      }
      await expect(page.getByText('Session verrouillée manuellement.')).toBeVisible();
      expect(await page.evaluate(() => sessionStorage.getItem('orvane-session-uid'))).toBeNull();
      expect(await page.evaluate(() => Reflect.get(window, 'pinFocusedAtOnce'))).toBe(true);

      const account = page.getByLabel('Compte *');
      const pin = page.getByLabel('Code PIN (6 chiffres) *');
      const submit = page.getByRole('button', {
        name: "Déverrouiller l'application",
      });
      const cases: [string, string, string][] = [
        ['', PIN, 'Sélectionnez ou saisissez votre identifiant.'],
        ['pasteur', '123', 'Saisissez votre code PIN personnel à 6 chiffres.'],
        ['inconnu', PIN, 'Identifiant introuvable sur cet appareil.'],
      ];
      for (const [identifiant, typed, message] of cases) {
        await account.fill(identifiant);
        await pin.fill(typed);
        await submit.click();
        await expect(page.getByRole('alert')).toHaveText(message);
      }

      // Keypad: a seventh digit is ignored, "Effacer" removes the last one.
      await account.fill('PASTEUR');
      await pin.fill('');
      await typePinOnKeypad(page, `${PIN}9`);
      await expect(pin).toHaveValue(PIN);
      await page.getByRole('button', { name: 'Effacer' }).click();
      await expect(page.getByText('Saisie en cours : 5 / 6 chiffres')).toBeVisible();
      await expect(page.getByRole('button', { name: 'OK', exact: true })).toBeDisabled();
      await typePinOnKeypad(page, PIN.slice(5));
      await page.getByRole('button', { name: 'OK', exact: true }).click();
      await expect(
        page.getByRole('heading', { name: `Tableau de bord — ${CHURCH}` }),
      ).toBeVisible();
    });

    test('inactivity of 15 minutes locks; activity keeps the session', async ({ page }) => {
      await page.clock.install();
      await createOwner(page);

      await page.clock.runFor('10:00');
      await page.keyboard.press('Shift');
      await page.clock.runFor('10:00');
      await expect(
        page.getByRole('heading', { name: `Tableau de bord — ${CHURCH}` }),
      ).toBeVisible();

      // Moving the mouse is not activity.
      await page.mouse.move(200, 300);
      await page.clock.runFor('05:15');
      await expect(
        page.getByText("Verrouillage automatique après 15 minutes d'inactivité."),
      ).toBeVisible();
      expect(await page.evaluate(() => sessionStorage.getItem('orvane-session-uid'))).toBeNull();
    });

    test('theme switch persists across a reload', async ({ page }) => {
      await createOwner(page);
      await expect(page.locator('html')).toHaveAttribute('data-theme', 'clair');
      if (layout.phone) {
        await expect(page.getByRole('button', { name: 'Changer de thème' })).toHaveCount(0);
        await page.getByRole('button', { name: 'Menu principal' }).click();
        await page.getByRole('button', { name: 'Mode sombre' }).click();
        await expect(page.getByRole('navigation', { name: 'Modules' })).toHaveCount(0);
      } else {
        await page.getByRole('button', { name: 'Changer de thème' }).click();
      }
      await expect(page.locator('html')).toHaveAttribute('data-theme', 'sombre');
      const background = await page.evaluate(() => getComputedStyle(document.body).backgroundColor);
      expect(background).toBe('rgb(20, 20, 23)');
      await page.reload();
      await expect(
        page.getByRole('heading', { name: `Tableau de bord — ${CHURCH}` }),
      ).toBeVisible();
      await expect(page.locator('html')).toHaveAttribute('data-theme', 'sombre');
    });

    test('layout, samples, navigation history and back', async ({ page }) => {
      const problems: string[] = [];
      page.on('pageerror', (e) => problems.push(e.message));
      page.on('response', (r) => {
        if (r.status() >= 400) problems.push(`${r.status()} ${r.url()}`);
      });
      await createOwner(page);
      await expect(page.locator('html')).toHaveClass(
        layout.phone ? /orvane-apk-phone/ : /^(?!.*orvane-apk-phone)/,
      );

      // Samples: the button shows only while no record exists.
      await expect(page.getByTestId('total-enregistrements')).toHaveText('0');
      await page.getByRole('button', { name: 'Charger des exemples (5 modules)' }).click();
      await expect(page.getByTestId('total-enregistrements')).not.toHaveText('0');
      await expect(
        page.getByRole('button', { name: 'Charger des exemples (5 modules)' }),
      ).toHaveCount(0);
      const quick = page.getByRole('heading', {
        name: 'Accès rapide aux cinq modules',
      });
      await expect(quick).toBeVisible();
      const badges = page.locator('.orvane-acces .orvane-badge');
      await expect(badges).toHaveCount(5);
      for (const badge of await badges.all()) await expect(badge).not.toHaveText('0');

      // The synthesis report opens in the viewer; back closes it and stays on the dashboard.
      await page.getByRole('button', { name: 'Rapport PDF / Imprimer la synthèse' }).click();
      const viewer = page.getByRole('dialog', {
        name: `Visualiseur PDF A4 : Rapport de synthèse — ${CHURCH}`,
      });
      await expect(viewer).toBeVisible();
      await expect(viewer).toContainText('Fidèles, familles et baptêmes');
      await page.goBack();
      await expect(viewer).toHaveCount(0);
      await expect(
        page.getByRole('heading', { name: `Tableau de bord — ${CHURCH}` }),
      ).toBeVisible();

      // Back on the dashboard with an empty history stays there and inside the application.
      const url = page.url();
      await page.goBack();
      await expect(
        page.getByRole('heading', { name: `Tableau de bord — ${CHURCH}` }),
      ).toBeVisible();
      expect(page.url()).toBe(url);

      // Dashboard → module → about, then back twice.
      if (layout.phone) {
        await expect(page.getByRole('navigation', { name: 'Navigation rapide' })).toBeVisible();
        await page
          .getByRole('navigation', { name: 'Navigation rapide' })
          .getByRole('button', { name: 'Fidèles' })
          .click();
        await page
          .getByRole('navigation', { name: 'Navigation rapide' })
          .getByRole('button', { name: 'Plus' })
          .click();
        await page
          .getByRole('navigation', { name: 'Plus' })
          .getByRole('button', { name: 'À propos' })
          .click();
      } else {
        await expect(page.getByRole('navigation', { name: 'Navigation rapide' })).toHaveCount(0);
        const sidebar = page.getByRole('navigation', { name: 'Navigation' });
        await sidebar.getByRole('button', { name: 'Fidèles, familles et baptêmes' }).click();
        await expect(
          sidebar.getByRole('button', {
            name: 'Fidèles, familles et baptêmes',
          }),
        ).toHaveClass(/actif/);
        await sidebar.getByRole('button', { name: 'À propos' }).click();
      }
      await expect(page.getByRole('heading', { name: 'À propos — ORVANE Sanctora' })).toBeVisible();
      await expect(page.getByText('Version publique 2.1.0')).toBeVisible();
      await page.getByRole('button', { name: 'Retour', exact: true }).click();
      await expect(
        page.getByRole('heading', { name: 'Fidèles, familles et baptêmes' }),
      ).toBeVisible();
      await page.goBack();
      await expect(
        page.getByRole('heading', { name: `Tableau de bord — ${CHURCH}` }),
      ).toBeVisible();
      // Every icon, logo and script loaded, and nothing failed in the page.
      expect(problems).toEqual([]);
    });
  });
}

test.describe('roles and screens', () => {
  test.use({ viewport: { width: 1280, height: 800 } });

  test('an operator unlocks and sees no team, audit or settings entry', async ({ page }) => {
    await createOwner(page);
    await expect(page.getByRole('button', { name: 'Paramètres' })).toBeVisible();
    await expect(
      page.getByRole('navigation', { name: 'Navigation' }).getByRole('button', { name: "Journal d'audit" }),
    ).toBeVisible();

    // A collaborator account written as the team screen will write it.
    await page.evaluate(async () => {
      const open = indexedDB.open('orvane_com_orvane_sanctora');
      const db: IDBDatabase = await new Promise((ok, ko) => {
        open.onsuccess = () => ok(open.result);
        open.onerror = () => ko(open.error);
      });
      const owner: Record<string, unknown> = await new Promise((ok) => {
        const r = db.transaction('comptes').objectStore('comptes').getAll();
        r.onsuccess = () => ok(r.result[0]);
      });
      const tx = db.transaction('comptes', 'readwrite');
      tx.objectStore('comptes').put({
        ...owner,
        id: 'collab-1',
        identifiant: 'marthe',
        nom_affiche: 'marthe',
        nom_complet: 'Marthe Nkounkou',
        role: 'operateur',
        premier_acces: true,
      });
      await new Promise((ok) => (tx.oncomplete = ok));
    });
    // The session resumes after a reload, which reads the accounts again.
    await page.reload();
    await page.getByRole('button', { name: 'Verrouiller la session' }).click();

    // Two active accounts: a list, owner first; the collaborator shares the owner's salt and PIN here.
    const account = page.getByLabel('Compte *');
    await expect(account.locator('option')).toHaveText([
      'Jean Mabiala (Pasteur)',
      'Marthe Nkounkou (marthe)',
    ]);
    await account.selectOption('marthe');
    await page.getByLabel('Code PIN (6 chiffres) *').fill(PIN);
    await page.getByRole('button', { name: "Déverrouiller l'application" }).click();
    await expect(page.getByText('Session : Marthe Nkounkou (Opérateur)')).toBeVisible();
    await expect(page.getByRole('button', { name: 'Paramètres' })).toHaveCount(0);
    const sidebar = page.getByRole('navigation', { name: 'Navigation' });
    await expect(sidebar.getByRole('button', { name: 'Équipe & Wi-Fi' })).toHaveCount(0);
    await expect(sidebar.getByRole('button', { name: "Journal d'audit" })).toHaveCount(0);
    await expect(sidebar.getByRole('button', { name: 'Formation' })).toBeVisible();
    await expect(
      page.getByRole('button', { name: 'Charger des exemples (5 modules)' }),
    ).toBeVisible();
  });
});

test.describe('leave guard', () => {
  test.use({ viewport: { width: 1280, height: 800 } });

  test('a dirty register form holds the navigation until the person chooses', async ({ page }) => {
    await createOwner(page);
    const sidebar = page.getByRole('navigation', { name: 'Navigation' });
    await sidebar.getByRole('button', { name: 'Fidèles, familles et baptêmes' }).click();
    await page.getByRole('button', { name: 'Ajouter Fidèle / Membre' }).click();
    await page.getByLabel(/^Nom et prénom/).fill('Albertine Moukoko');

    await sidebar.getByRole('button', { name: 'À propos' }).click();
    const dialog = page.getByRole('alertdialog');
    await expect(
      dialog.getByRole('heading', { name: 'Modifications non enregistrées' }),
    ).toBeVisible();
    await expect(dialog).toContainText(
      'Un formulaire en cours comporte des modifications non enregistrées. Voulez-vous rester sur ce formulaire ou quitter sans enregistrer ?',
    );
    await dialog.getByRole('button', { name: 'Continuer la saisie' }).click();
    await expect(page.getByRole('alertdialog')).toHaveCount(0);
    await expect(page.getByLabel(/^Nom et prénom/)).toHaveValue('Albertine Moukoko');

    await sidebar.getByRole('button', { name: 'À propos' }).click();
    await page
      .getByRole('alertdialog')
      .getByRole('button', { name: 'Quitter sans enregistrer' })
      .click();
    await expect(page.getByRole('heading', { name: 'À propos — ORVANE Sanctora' })).toBeVisible();
  });
});

test.describe('device role at start-up', () => {
  test('the join path with a local server answer opens the join page', async ({ page }) => {
    let asked = 0;
    await page.route('**/api/wifi/info', (route) => {
      asked++;
      return route.fulfill({
        json: {
          ok: true,
          mode_principal: true,
          app_nom: 'ORVANE Sanctora',
          structure_nom: CHURCH,
        },
      });
    });
    await page.goto('/rejoindre-equipe?invite=004217');
    await expect(page.getByRole('heading', { name: "Rejoindre l'équipe" })).toBeVisible();
    await expect(page.getByText("Initialisation de l'appareil maître")).toHaveCount(0);
    expect(asked).toBe(1);
  });

  test('a page without marker, join path or invitation never asks and is the main device', async ({
    page,
  }) => {
    let asked = 0;
    await page.route('**/api/wifi/info', (route) => {
      asked++;
      return route.fulfill({ json: { mode_principal: true } });
    });
    await page.goto('/');
    await expect(page.getByText("Initialisation de l'appareil maître")).toBeVisible();
    expect(asked).toBe(0);
  });

  test('an answer that is not JSON makes the join path a main device', async ({ page }) => {
    await page.route('**/api/wifi/info', (route) =>
      route.fulfill({ body: '<!doctype html>', contentType: 'text/html' }),
    );
    await page.goto('/rejoindre-equipe');
    await expect(page.getByText("Initialisation de l'appareil maître")).toBeVisible();
  });
});

test.describe('narrow phone', () => {
  test.use({
    viewport: { width: 320, height: 640 },
    hasTouch: true,
    isMobile: true,
  });

  test('the header title fits its box', async ({ page }) => {
    await createOwner(page);
    const title = page.locator('.orvane-titre');
    const fit = await title.evaluate((el) => ({
      fits: el.scrollWidth <= el.clientWidth,
      size: parseFloat(getComputedStyle(el).fontSize),
    }));
    // At this width the full 16.5 px title does not fit: it was made smaller until it did.
    expect(fit.fits).toBe(true);
    expect(fit.size).toBeLessThan(16.5);
    expect(fit.size).toBeGreaterThanOrEqual(10);
    await expect(page.locator('html')).toHaveClass(/orvane-apk-phone/);
  });
});

for (const [pointer, use, phone] of [
  ['touch', { viewport: { width: 800, height: 450 }, hasTouch: true, isMobile: true }, true],
  ['mouse', { viewport: { width: 800, height: 450 } }, false],
] as const) {
  test.describe(`800 × 450 with ${pointer}`, () => {
    test.use(use);

    test(`uses the phone layout: ${phone}`, async ({ page }) => {
      await page.goto('/');
      await expect(page.getByText("Initialisation de l'appareil maître")).toBeVisible();
      const classes = (await page.locator('html').getAttribute('class')) ?? '';
      expect(classes.includes('orvane-apk-phone')).toBe(phone);
    });
  });
}

/** What the page saw while it checked a PIN. */
type Seen = { busy: boolean; frames: number };

test.describe('page without WebCrypto', () => {
  test.use({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true });

  // WebAssembly where the browser has it, JavaScript where it has not.
  for (const fallback of ['WebAssembly', 'JavaScript']) {
    test(`a PIN hashed with WebCrypto unlocks through the ${fallback} fallback`, async ({
      page,
      browser,
    }) => {
      await createOwner(page);
      const state = await page.context().storageState({ indexedDB: true });

      // As on plain http from the local network: no crypto.subtle, no crypto.randomUUID.
      const context = await browser.newContext({
        viewport: { width: 390, height: 844 },
        hasTouch: true,
        isMobile: true,
        storageState: state,
      });
      await context.addInitScript(() => {
        Object.defineProperty(Crypto.prototype, 'subtle', { get: () => undefined });
        Object.defineProperty(Crypto.prototype, 'randomUUID', { value: undefined });
      });
      if (fallback === 'JavaScript') {
        await context.addInitScript(() => {
          Object.defineProperty(globalThis, 'WebAssembly', { value: undefined });
        });
      }
      const phone = await context.newPage();
      const wasmRequests: string[] = [];
      phone.on('request', (r) => {
        if (r.url().includes('pbkdf2Sha256Module')) wasmRequests.push(r.url());
      });
      await phone.goto('/');
      expect(await phone.evaluate(() => typeof crypto.subtle)).toBe('undefined');
      await phone.getByLabel('Code PIN (6 chiffres) *').fill('000000');
      await phone.getByRole('button', { name: "Déverrouiller l'application" }).click();
      await expect(phone.getByRole('alert')).toHaveText('Code PIN incorrect. Veuillez réessayer.', {
        timeout: 20_000,
      });
      await phone.getByLabel('Code PIN (6 chiffres) *').fill(PIN);
      // The slower derivation leaves the page free to show that it is checking. That state
      // lasts only as long as the derivation (a quarter of a second on a quiet machine): it is
      // watched in the page at each change of the screen, with the frames painted meanwhile,
      // instead of being looked for afterwards.
      await phone.evaluate(() => {
        const seen = { busy: false, frames: 0 };
        Object.assign(window, { checkingSeen: seen });
        const busyNow = () => {
          const buttons = [...document.querySelectorAll('button')];
          const submit = buttons.find((b) => b.textContent === 'Vérification...');
          const ok = buttons.find((b) => b.textContent === 'OK');
          const status = document.querySelector('.orvane-statut-pin')?.textContent;
          const checking = status === 'Vérification sécurisée…';
          return checking && submit?.disabled === true && ok?.disabled === true;
        };
        const countFrames = () => {
          if (!busyNow()) return;
          seen.frames += 1;
          requestAnimationFrame(countFrames);
        };
        new MutationObserver(() => {
          if (seen.busy || !busyNow()) return;
          seen.busy = true;
          requestAnimationFrame(countFrames);
        }).observe(document.body, { subtree: true, childList: true, characterData: true });
      });
      await phone.getByRole('button', { name: "Déverrouiller l'application" }).click();
      await expect(phone.getByRole('heading', { name: `Tableau de bord — ${CHURCH}` })).toBeVisible(
        {
          timeout: 20_000,
        },
      );
      const seen = await phone.evaluate(() => Reflect.get(window, 'checkingSeen') as Seen);
      expect(seen.busy).toBe(true);
      expect(seen.frames).toBeGreaterThan(0);
      expect(wasmRequests.length).toBe(fallback === 'WebAssembly' ? 1 : 0);
      await context.close();
    });
  }
});
