import { test, expect, type Page } from '@playwright/test';
import { execFileSync } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import { createOwner, PIN } from './helpers';

async function openModule(page: Page, name: RegExp) {
  await page.getByRole('navigation').getByRole('button', { name }).first().click();
}

async function loadSamples(page: Page) {
  await page.getByRole('button', { name: 'Charger des exemples (5 modules)' }).click();
  await expect(page.getByRole('button', { name: 'Charger des exemples (5 modules)' })).toBeHidden();
}

const info = (page: Page) => page.getByRole('status');
const rows = (page: Page) => page.locator('table.orvane-table-liste tbody tr[data-id]');

test.describe('bureau 1280 × 800', () => {
  test.use({ viewport: { width: 1280, height: 800 } });

  test('creates with a validation error fixed, edits, searches without accents, deletes', async ({
    page,
  }) => {
    await createOwner(page);
    await openModule(page, /Caisse/);
    await page.getByRole('button', { name: 'Ajouter Opération caisse église' }).click();
    await expect(page.getByRole('heading', { name: 'Enregistrer — Opération caisse église' })).toBeVisible();

    await page.getByLabel(/^Montant/).fill('-5');
    await page.getByRole('button', { name: 'Enregistrer', exact: true }).click();
    await expect(page.getByText('Le champ « Libellé transparent » est obligatoire.')).toBeVisible();
    await expect(page.getByText('Le champ « Montant » ne peut pas être négatif.')).toBeVisible();
    await expect(page.getByText('Le champ « Membre / Trésorier » est obligatoire.')).toBeVisible();

    // No member is recorded yet: the name is kept as a free text, on purpose.
    await page.getByLabel(/^Membre \/ Trésorier/).fill('Diacre Albert');
    await page.getByLabel(/^Libellé transparent/).focus();
    await page.getByRole('button', { name: 'Garder le texte libre' }).click();
    await page.getByLabel(/^Libellé transparent/).fill("Quête spéciale pour l'Église");
    await page.getByLabel(/^Montant/).fill('25000');
    await page.getByRole('button', { name: 'Enregistrer', exact: true }).click();
    await expect(info(page)).toContainText('Enregistrement créé avec succès.');
    await expect(page.getByText('1 élément', { exact: true })).toBeVisible();
    await expect(rows(page).first()).toContainText('Espèces');

    await rows(page).first().getByRole('button', { name: 'Ouvrir' }).click();
    // The sheet says when the record was written, in words rather than a version number.
    await expect(page.getByText(/^Créée le \d{2}\/\d{2}\/\d{4} à \d{2}:\d{2}$/)).toBeVisible();
    await page.getByRole('button', { name: 'Modifier', exact: true }).click();
    // The field refused at the failed save above does not take the focus once the edit form
    // is drawn (it did, in the middle of the typing below, on a quick machine).
    await expect(page.getByRole('heading', { name: 'Modifier — Opération caisse église' })).toBeVisible();
    await page.evaluate(
      () => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(done, 50)))),
    );
    await expect(page.getByLabel(/^Membre \/ Trésorier/)).not.toBeFocused();
    // Tab selects the whole amount: typing replaces it.
    await page.getByLabel(/^Mode règlement/).focus();
    await page.keyboard.press('Tab');
    await page.keyboard.type('30000');
    await page.getByRole('button', { name: 'Mettre à jour' }).click();
    // Back on the record's sheet, with the message of the update.
    await expect(page.getByRole('heading', { name: /^Fiche Opération caisse église — CAI-/ })).toBeVisible();
    await expect(info(page)).toContainText('Modifications enregistrées.');
    await expect(page.getByText(/^30\s000\sFCFA$/).first()).toBeVisible();
    await page.locator('.orvane-barre-contexte').getByRole('button', { name: 'Fermer' }).click();

    await page.getByLabel('Rechercher dans Caisse, dépenses et solidarité').fill('eglise');
    await expect(rows(page)).toHaveCount(1);
    await page.getByLabel('Rechercher dans Caisse, dépenses et solidarité').fill('introuvable');
    await expect(page.getByText('Aucun résultat ne correspond à votre recherche ou à vos filtres.')).toBeVisible();
    await page.getByRole('button', { name: 'Effacer les filtres' }).click();

    await rows(page).first().getByRole('checkbox').check();
    await page.getByRole('button', { name: 'Supprimer (1)' }).click();
    await expect(page.getByRole('alertdialog', { name: 'Confirmer la suppression' })).toContainText(
      /Voulez-vous supprimer définitivement «\sQuête spéciale pour l'Église \(CAI-\d{4}-0001\)\s»\s\? Cette suppression sera inscrite au journal d'audit\./,
    );
    await page.getByRole('button', { name: 'Confirmer la suppression' }).click();
    await expect(info(page)).toContainText('1 élément supprimé définitivement.');
    await expect(page.getByText('Aucun élément enregistré dans Caisse, dépenses et solidarité.')).toBeVisible();
  });

  test('filters by status and sorts dates year first', async ({ page }) => {
    await createOwner(page);
    await loadSamples(page);
    await openModule(page, /Cultes/);
    await expect(rows(page)).toHaveCount(3);
    await page.getByLabel('Filtrer par statut').selectOption('Planifié');
    await expect(rows(page)).toHaveCount(1);
    await expect(rows(page).first()).toContainText('CLT-SNC-103');
    await page.getByLabel('Filtrer par statut').selectOption('TOUS');

    await page.getByRole('button', { name: /^Date réunion/ }).click();
    await expect(page.getByRole('button', { name: 'Date réunion [A-Z]' })).toBeVisible();
    const dates = await rows(page).locator('td:nth-child(3)').allTextContents();
    expect(dates).toEqual(['22/11/2026', '25/11/2026', '06/12/2026']);
    await page.getByRole('button', { name: /^Date réunion/ }).click();
    expect(await rows(page).locator('td:nth-child(3)').allTextContents()).toEqual([
      '06/12/2026',
      '25/11/2026',
      '22/11/2026',
    ]);
  });

  test('keeps a draft after "Abandonner" and creates a member from a gift form', async ({ page }) => {
    await createOwner(page);
    await openModule(page, /Dîmes/);
    await page.getByRole('button', { name: 'Ajouter Dîme / Offrande' }).click();
    await page.getByLabel(/^Promesse/).fill('15000');
    await page.locator('form').getByRole('button', { name: 'Annuler' }).click();
    await expect(page.getByText('Modifications non enregistrées')).toBeVisible();
    await page.getByRole('button', { name: 'Abandonner' }).click();
    await page.getByRole('button', { name: 'Ajouter Dîme / Offrande' }).click();
    await expect(page.getByLabel(/^Promesse/)).toHaveValue('15 000');

    await page.getByRole('button', { name: 'Créer rapidement : Fidèle / Membre' }).click();
    const dialog = page.getByRole('dialog', { name: 'Création rapide — Fidèle / Membre' });
    await dialog.getByRole('button', { name: 'Créer et sélectionner' }).click();
    await expect(dialog.getByRole('alert')).toHaveText('Le champ « Nom et prénom » est obligatoire.');
    await dialog.getByLabel(/^Nom et prénom/).fill('Sœur Ruth Mpassi');
    await dialog.getByLabel(/^Téléphone/).fill('+242 06 111 22 33');
    await dialog.getByLabel(/^Cellule/).fill('Cellule Sion');
    await dialog.getByLabel(/^Personnes/).fill('4');
    await dialog.getByLabel(/^Engagement/).fill('0');
    await dialog.getByLabel(/^Déjà honoré/).fill('0');
    await dialog.getByRole('button', { name: 'Créer et sélectionner' }).click();
    await expect(info(page)).toContainText('Fidèle / Membre « Sœur Ruth Mpassi » créé et sélectionné.');
    await expect(page.getByLabel(/^Fidèle \/ Donateur/)).toHaveValue(/^Sœur Ruth Mpassi \(FID-\d{4}-0001\)$/);

    await page.getByLabel(/^Montant reçu/).fill('15000');
    await page.getByRole('button', { name: 'Enregistrer', exact: true }).click();
    await expect(info(page)).toContainText('Enregistrement créé avec succès.');
    await openModule(page, /Fidèles/);
    await expect(rows(page)).toHaveCount(1);
    await expect(rows(page).first()).toContainText('Sœur Ruth Mpassi');
  });

  test('exports CSV and imports it back as copies, keeping notes, formula-like texts and inch marks', async ({
    page,
  }) => {
    await createOwner(page);
    await openModule(page, /Fidèles/);
    await page.getByRole('button', { name: 'Ajouter Fidèle / Membre' }).click();
    await page.getByLabel(/^Nom et prénom/).fill('Frère Paul; "le Grand"');
    await page.getByLabel(/^Téléphone/).fill('+242 05 000 11 22');
    await page.getByLabel(/^Cellule/).fill('Cellule Béthel');
    await page.getByLabel(/^Personnes/).fill('3');
    // Typed the French way: a grouping dot, and a decimal comma rounded to the franc.
    await page.getByLabel(/^Engagement/).fill('50.000');
    await page.getByLabel(/^Déjà honoré/).fill('20 000,50');
    await page.getByLabel(/^Notes pastorales/).fill('- Première ligne\n=Deuxième ligne');
    await page.getByRole('button', { name: 'Enregistrer', exact: true }).click();
    await expect(info(page)).toContainText('Enregistrement créé avec succès.');

    await page.getByRole('button', { name: /^Outils/ }).click();
    const downloading = page.waitForEvent('download');
    await page.getByRole('button', { name: 'CSV', exact: true }).click();
    const download = await downloading;
    expect(download.suggestedFilename()).toMatch(/^module1-\d{2}-\d{2}-\d{4}\.csv$/);
    const path = test.info().outputPath('export.csv');
    await download.saveAs(path);
    const bytes = readFileSync(path);
    expect([...bytes.subarray(0, 3)]).toEqual([0xef, 0xbb, 0xbf]);
    const exported = bytes.toString('utf8');
    // Texts a spreadsheet would run as formulas leave with an apostrophe; numbers as numbers.
    expect(exported).toContain(";'+242 05 000 11 22;");
    expect(exported).toContain(';50000;20001;29999;');
    expect(exported).toContain(`;"'- Première ligne\n=Deuxième ligne"`);

    // Two lines added by hand in a text editor, with bare inch marks in the notes.
    const heads = exported.slice(1, exported.indexOf('\r\n')).split(';');
    const filled: Record<string, string> = {
      Téléphone: '06 000 00 00',
      'Cellule / Quartier': 'Cellule Sion',
      'Ministère / Groupe': 'Jeunesse',
      'Statut spirituel': 'Nouveau venu',
    };
    const handTyped = (name: string, note: string) =>
      heads
        .map((h) =>
          h === 'Nom et prénom' ? name : h.startsWith('Notes pastorales') ? note : (filled[h] ?? ''),
        )
        .join(';');
    writeFileSync(
      path,
      `${exported}\r\n${handTyped('Sœur Marthe', 'Don : écran 24" pour la chorale')}\r\n${handTyped(
        'Frère Luc',
        'Offert : enceinte 15" noire',
      )}`,
    );

    await page.getByRole('button', { name: /^Outils/ }).click();
    const choosing = page.waitForEvent('filechooser');
    await page.getByRole('button', { name: 'Importer CSV' }).click();
    await (await choosing).setFiles(path);
    const preview = page.getByRole('dialog', { name: /^Aperçu de l'import CSV/ });
    await expect(preview).toContainText('3 lignes lues · 3 lignes prêtes à importer · 0 ligne refusée');
    await preview.getByRole('button', { name: 'Importer 3 lignes' }).click();
    await expect(info(page)).toContainText('3 lignes importées depuis le fichier CSV.');
    await expect(rows(page)).toHaveCount(4);

    const paul = rows(page).filter({ hasText: 'Frère Paul' });
    await expect(paul).toHaveCount(2);
    for (const i of [0, 1]) {
      await paul.nth(i).getByRole('button', { name: 'Ouvrir' }).click();
      await expect(page.getByText('- Première ligne\n=Deuxième ligne')).toBeVisible();
      await expect(page.getByText('Frère Paul; "le Grand"')).toBeVisible();
      await expect(page.getByText('+242 05 000 11 22', { exact: true })).toBeVisible();
      await expect(page.getByText(/^29\s999\sFCFA$/)).toBeVisible();
      await page.locator('.orvane-barre-contexte').getByRole('button', { name: 'Fermer' }).click();
    }
    for (const [name, note] of [
      ['Sœur Marthe', 'Don : écran 24" pour la chorale'],
      ['Frère Luc', 'Offert : enceinte 15" noire'],
    ]) {
      await rows(page).filter({ hasText: name }).getByRole('button', { name: 'Ouvrir' }).click();
      await expect(page.getByText(note, { exact: true })).toBeVisible();
      await page.locator('.orvane-barre-contexte').getByRole('button', { name: 'Fermer' }).click();
    }
  });

  test('a reader sees no write buttons', async ({ page }) => {
    await createOwner(page);
    await loadSamples(page);
    // A reader account, hashed the way accounts are (PBKDF2-SHA-256, 600 000 iterations).
    await page.evaluate(async (pin) => {
      const salt = crypto.getRandomValues(new Uint8Array(16));
      const key = await crypto.subtle.importKey('raw', new TextEncoder().encode(pin), 'PBKDF2', false, [
        'deriveBits',
      ]);
      const bits = await crypto.subtle.deriveBits(
        { name: 'PBKDF2', hash: 'SHA-256', salt, iterations: 600000 },
        key,
        256,
      );
      const hex = (b: Uint8Array) => Array.from(b, (x) => x.toString(16).padStart(2, '0')).join('');
      const db = await new Promise<IDBDatabase>((ok, ko) => {
        const r = indexedDB.open('orvane_com_orvane_sanctora');
        r.onsuccess = () => ok(r.result);
        r.onerror = () => ko(r.error);
      });
      await new Promise((ok, ko) => {
        const tx = db.transaction('comptes', 'readwrite');
        tx.objectStore('comptes').put({
          id: 'lecteur-1',
          identifiant: 'lecteur1',
          nom_affiche: 'Lecteur',
          nom_complet: 'Frère Lecteur',
          role: 'lecteur',
          sel_hex: hex(salt),
          pin_hash_hex: hex(new Uint8Array(bits)),
          actif: true,
          cree_le: new Date().toISOString(),
        });
        tx.oncomplete = ok;
        tx.onerror = () => ko(tx.error);
      });
    }, PIN);

    // A new tab of the same browser profile: same records, empty session, so the lock screen.
    const reader = await page.context().newPage();
    await reader.goto('/');
    await reader.getByLabel('Compte *').selectOption('lecteur1');
    for (const digit of PIN) await reader.getByRole('button', { name: digit, exact: true }).click();
    await reader.getByRole('button', { name: 'OK', exact: true }).click();
    await openModule(reader, /Fidèles/);
    await expect(reader.getByText('3 éléments (exemples) · Lecture seule')).toBeVisible();
    await expect(reader.getByRole('button', { name: 'Ajouter Fidèle / Membre' })).toHaveCount(0);
    await expect(reader.getByRole('button', { name: 'Modifier' })).toHaveCount(0);
    await rows(reader).first().getByRole('checkbox').check();
    await expect(reader.getByRole('button', { name: /^Supprimer/ })).toHaveCount(0);
    await rows(reader).first().getByRole('button', { name: 'Ouvrir' }).click();
    await expect(reader.getByRole('button', { name: 'Modifier' })).toHaveCount(0);
    await expect(reader.getByRole('button', { name: 'Supprimer' })).toHaveCount(0);
    await reader.close();
  });
});

test("a record's sheet opens in the viewer, switches orientation and saves a real PDF receipt", async ({
  page,
}) => {
  await createOwner(page);
  await loadSamples(page);
  await openModule(page, /Caisse/);
  const entry = rows(page).filter({ hasText: 'CAI-SNC-401' });
  await entry.getByRole('button', { name: 'Ouvrir' }).click();
  await page.getByRole('button', { name: 'Aperçu & PDF A4' }).click();
  const viewer = page.getByRole('dialog', { name: 'Visualiseur PDF A4 : Opération caisse église' });
  await expect(viewer).toBeVisible();
  await viewer.getByRole('radiogroup', { name: 'Orientation A4' }).getByRole('radio', { name: /Paysage/ }).click();
  await expect(viewer.getByRole('radio', { name: /Paysage/ })).toHaveAttribute('aria-checked', 'true');

  const downloading = page.waitForEvent('download');
  await viewer.getByRole('button', { name: 'Enregistrer PDF' }).click();
  const download = await downloading;
  expect(download.suggestedFilename()).toMatch(/^module5-landscape-\d+\.pdf$/);
  const path = test.info().outputPath('recu.pdf');
  await download.saveAs(path);
  const text = execFileSync('pdftotext', [path, '-'], { encoding: 'utf8' }).replace(/\s+/g, ' ');
  expect(text).toContain('Arrêté le présent document à la somme de :');
  expect(text).toContain('Cent quatre-vingt-treize mille cinq cents francs CFA');
  expect(text).toContain('A4 Paysage · Page 1 sur 1');

  await viewer.getByRole('button', { name: 'Fermer le visualiseur documentaire' }).click();
  await expect(viewer).toBeHidden();
  // The orientation chosen in the viewer is kept for the next sheet.
  await page.getByRole('button', { name: 'Aperçu & PDF A4' }).click();
  await expect(page.getByRole('radio', { name: /Paysage/ }).first()).toHaveAttribute('aria-checked', 'true');
  await viewer.getByRole('button', { name: 'Fermer le visualiseur documentaire' }).click();

  // A round amount typed with grouping dots: French puts "de" before the currency.
  await page.getByRole('button', { name: 'Modifier', exact: true }).click();
  await page.getByLabel(/^Montant/).fill('2.000.000');
  await page.getByRole('button', { name: 'Mettre à jour' }).click();
  await expect(info(page)).toContainText('Modifications enregistrées.');
  await page.getByRole('button', { name: 'Aperçu & PDF A4' }).click();
  const saving = page.waitForEvent('download');
  await viewer.getByRole('button', { name: 'Enregistrer PDF' }).click();
  const million = test.info().outputPath('recu-2-millions.pdf');
  await (await saving).saveAs(million);
  const words = execFileSync('pdftotext', [million, '-'], { encoding: 'utf8' }).replace(/\s+/g, ' ');
  expect(words).toContain('Arrêté le présent document à la somme de : Deux millions de francs CFA.');
});

test('a long register is drawn as it scrolls, and "Tout sélectionner" takes every record', async ({
  page,
}) => {
  await createOwner(page);
  await page.evaluate(async () => {
    const db = await new Promise<IDBDatabase>((ok, ko) => {
      const r = indexedDB.open('orvane_com_orvane_sanctora');
      r.onsuccess = () => ok(r.result);
      r.onerror = () => ko(r.error);
    });
    await new Promise((ok, ko) => {
      const tx = db.transaction('materiel_eglise', 'readwrite');
      for (let i = 0; i < 250; i++) {
        const at = new Date(Date.UTC(2026, 0, 1, 0, 0, i)).toISOString();
        tx.objectStore('materiel_eglise').put({
          id: `m-${i}`,
          op_uuid: `op-${i}`,
          version_enregistrement: 1,
          cree_le: at,
          modifie_le: at,
          est_exemple: false,
          est_formation: false,
          reference_bien: `MAT-2026-${String(i).padStart(4, '0')}`,
          date_achat: '01/02/2026',
          designation_bien: `Chaise ${i}`,
          quantite_stock: 1,
          prix_unitaire: 1000,
          valeur_stock: 1000,
          statut: 'Neuf',
        });
      }
      tx.oncomplete = ok;
      tx.onerror = () => ko(tx.error);
    });
  });
  // Written behind the record store's back: the program reads them when it starts again.
  await page.reload();
  await openModule(page, /Matériel/);
  await expect(page.getByText('250 éléments', { exact: true })).toBeVisible();
  await expect(rows(page)).toHaveCount(50);
  await expect(page.locator('.orvane-chiffre-cle').first()).toContainText('250 000 FCFA');
  // A row below the first screen: back from its sheet, the list finds it and gives it the focus.
  const low = rows(page).nth(44);
  const lowId = await low.getAttribute('data-id');
  await low.getByRole('button', { name: 'Ouvrir' }).click();
  await page.getByRole('button', { name: 'Retour' }).click();
  await expect(page.locator(`tr[data-id="${lowId}"] [data-ouvrir-ligne]`)).toBeFocused();
  await page.locator('tr.orvane-suite-liste').scrollIntoViewIfNeeded();
  await expect(rows(page)).not.toHaveCount(50);
  await page.getByRole('checkbox', { name: 'Tout sélectionner' }).check();
  await expect(page.getByRole('button', { name: 'Supprimer (250)' })).toBeVisible();
});

test.describe('téléphone 390 × 844', () => {
  test.use({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true });

  test('shows three columns with short headings and a totals footer', async ({ page }) => {
    await createOwner(page);
    await loadSamples(page);
    await page.getByRole('button', { name: 'Dîmes & Dons', exact: true }).first().click();
    const heads = page.locator('table.orvane-table-liste thead th:not(:first-child)');
    await expect(heads).toHaveText(['Réf.', 'Fidèle', 'Montant', '⋮']);
    await expect(page.locator('table.orvane-table-liste tfoot')).toContainText('Total (3)');
    // What was received: 45 000 + 40 000 + 15 000.
    await expect(page.locator('table.orvane-table-liste tfoot')).toContainText('100 000 FCFA');

    await page.getByRole('button', { name: 'Fidèles', exact: true }).first().click();
    await expect(heads).toHaveText(['Code fidèle', 'Nom', 'Statut', '⋮']);

    await rows(page).first().getByRole('button', { name: 'Actions' }).click();
    const sheet = page.getByRole('dialog', { name: /^Actions — / });
    await expect(sheet.getByRole('button', { name: 'Ouvrir la fiche détaillée' })).toBeVisible();
    await sheet.getByRole('button', { name: 'Ouvrir la fiche détaillée' }).click();
    await expect(page.getByRole('heading', { name: /^Fiche Fidèle \/ Membre — FID-SNC-/ })).toBeVisible();
  });
});
