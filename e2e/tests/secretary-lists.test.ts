import { test, expect, type Page } from '@playwright/test';
import { mkdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { captures, createOwner, layouts, loadSamples, openRegister, readTable } from './helpers';

// Lists, key figures, the CSV import preview and the dark theme at both sizes; the keyboard
// on a desktop; thumbs, the calendar and date typing on a phone.

const info = (page: Page) => page.locator('.orvane-info');
const rows = (page: Page) => page.locator('table.orvane-table-liste tbody tr[data-id]');
const heads = (page: Page) => page.locator('table.orvane-table-liste thead th');
const shot = (page: Page, name: string) => {
  mkdirSync(captures, { recursive: true });
  return page.screenshot({ path: path.join(captures, name), fullPage: true });
};

async function addMember(page: Page, name: string) {
  await page.getByRole('button', { name: 'Ajouter Fidèle / Membre' }).click();
  await page.getByLabel(/^Nom et prénom/).fill(name);
  await page.getByLabel(/^Téléphone/).fill('06 222 33 44');
  await page.getByLabel(/^Cellule/).fill('Cellule Sion');
  await page.getByLabel(/^Personnes/).fill('2');
  await page.getByLabel(/^Engagement/).fill('10000');
  await page.getByLabel(/^Déjà honoré/).fill('4000');
  await page.getByRole('button', { name: 'Enregistrer', exact: true }).click();
  await expect(info(page)).toContainText('Enregistrement créé avec succès.');
}

for (const layout of layouts) {
  const size = layout.phone ? 'telephone' : 'bureau';
  test.describe(layout.name, () => {
    test.use(layout.use);

    test('lists show what a person checks, codes on one line, figures "hors exemples"', async ({
      page,
    }) => {
      await createOwner(page);
      await loadSamples(page);
      await openRegister(page, 'Fidèles, familles et baptêmes');
      await addMember(page, 'Frère Joseph Malonga');

      // The count tells the samples apart; the key figures say they leave them out and agree.
      await expect(page.getByText('4 éléments dont 3 exemples', { exact: true })).toBeVisible();
      const figures = page.getByRole('region', { name: 'Chiffres clés' });
      await expect(figures).toContainText('Chiffres clés hors exemples');
      await expect(figures.locator('.orvane-chiffre-cle').filter({ hasText: 'Total fidèles' })).toContainText('1');
      await expect(figures.locator('.orvane-chiffre-cle').filter({ hasText: 'Total encaissé' })).toContainText(
        /^Total encaissé4\s000\sFCFA$/,
      );
      const memberHeads = await heads(page).allTextContents();
      if (layout.phone) expect(memberHeads.slice(1)).toEqual(['Code fidèle', 'Nom', 'Statut', '⋮']);
      else expect(memberHeads).toContain('Statut spirituel');

      // A code never breaks in the middle: one line box, whatever the width.
      const lines = await page.locator('tbody .orvane-code').evaluateAll((codes) =>
        codes.map((c) => [c.textContent, c.getClientRects().length, getComputedStyle(c).whiteSpace]),
      );
      expect(lines.length).toBe(4);
      for (const [, boxes, wrap] of lines) {
        expect(boxes).toBe(1);
        expect(wrap).toBe('nowrap');
      }

      // The cash box shows its direction and amount; on a phone its total is the balance.
      await openRegister(page, 'Caisse, dépenses et solidarité');
      await expect(rows(page)).toHaveCount(3);
      const cashHeads = await heads(page).allTextContents();
      if (layout.phone) {
        expect(cashHeads.slice(1)).toEqual(['Réf.', 'Sens flux', 'Montant', '⋮']);
        const foot = page.locator('table.orvane-table-liste tfoot');
        await expect(foot).toContainText('Solde (3)');
        await expect(foot).toContainText(/68\s500\sFCFA/);
      } else {
        for (const heading of ['Sens flux', 'Montant', 'Statut']) expect(cashHeads).toContain(heading);
        await expect(rows(page).filter({ hasText: 'CAI-SNC-402' })).toContainText(/Sortie.*95\s000\sFCFA/);
        // Eight columns and the actions hold in the window, without a sideways scroll.
        expect(
          await page.locator('.orvane-liste-cadre').evaluate((box) => box.scrollWidth <= box.clientWidth),
        ).toBe(true);
      }

      if (layout.phone) {
        // Everything a thumb presses is at least 44 × 44 px.
        const sizes = await page
          .locator('.orvane-case, .orvane-bouton-actions, .orvane-entete-tri')
          .evaluateAll((els) => els.map((e) => [e.getBoundingClientRect().width, e.getBoundingClientRect().height]));
        expect(sizes.length).toBeGreaterThan(8);
        for (const [w, h] of sizes) {
          expect(w).toBeGreaterThanOrEqual(44);
          expect(h).toBeGreaterThanOrEqual(44);
        }
        expect(await page.evaluate(() => document.documentElement.scrollWidth)).toBe(390);
        await shot(page, 'liste-telephone.png');
      }

      // The synthesis leaves the samples out of its totals once a real record exists.
      if (layout.phone) {
        await page.getByRole('button', { name: 'Menu principal' }).click();
        await page.getByRole('navigation', { name: 'Modules' }).getByRole('button', { name: 'Tableau de bord' }).click();
      } else {
        await page.getByRole('navigation', { name: 'Navigation' }).getByRole('button', { name: 'Tableau de bord' }).click();
      }
      await page.getByRole('button', { name: 'Rapport PDF / Imprimer la synthèse' }).click();
      const viewer = page.getByRole('dialog', { name: /^Visualiseur PDF A4 : Rapport de synthèse/ });
      await expect(viewer).toContainText('1 dossier hors exemples');
    });

    test('a CSV import is previewed, refused lines saved, imported on confirmation and undone', async ({
      page,
    }) => {
      await createOwner(page);
      await openRegister(page, 'Fidèles, familles et baptêmes');
      await addMember(page, 'Sœur Awa Diallo');
      const file = [
        'Nom et prénom;Téléphone;Cellule / Quartier;Date accueil / baptême;Statut spirituel;Engagement projet',
        'Frère Paul Samba;06 100 00 01;Cellule Béthel;05/01/2025;membre baptisé;15 000',
        ';06 100 00 02;Cellule Béthel;05/01/2025;Nouveau venu;0',
        '',
        'Sœur Ruth Mpassi;06 100 00 03;Cellule Sion;31/02/2026;Diacre;0',
        'Frère Luc Moukala;06 100 00 04;Cellule Sion;;Nouveau venu;abc',
        'Maman Odile;06 100 00 05;Cellule Grâce;12/03/2024;À visiter;5000',
      ].join('\r\n');
      await page.getByRole('button', { name: /^Outils/ }).click();
      const choosing = page.waitForEvent('filechooser');
      await page.getByRole('button', { name: 'Importer CSV' }).click();
      await (await choosing).setFiles({ name: 'fideles.csv', mimeType: 'text/csv', buffer: Buffer.from(file) });

      // Nothing is written before the preview is confirmed.
      const preview = page.getByRole('dialog', { name: "Aperçu de l'import CSV — Fidèles, familles et baptêmes" });
      await expect(preview).toContainText(
        'Fichier « fideles.csv » : 5 lignes lues · 2 lignes prêtes à importer · 3 lignes refusées.',
      );
      expect(await readTable(page, 'fideles_eglise')).toHaveLength(1);
      const refused = preview.locator('.orvane-table-refus tbody tr');
      await expect(refused).toHaveCount(3);
      await expect(refused.nth(0)).toContainText('3Le champ « Nom et prénom » est obligatoire.');
      await expect(refused.nth(1)).toContainText("5« Statut spirituel » : « Diacre » ne fait pas partie des choix.");
      await expect(refused.nth(1)).toContainText("« Date accueil / baptême » : La date 31/02/2026 n'existe pas dans le calendrier.");
      await expect(refused.nth(2)).toContainText("6« Engagement projet » : « abc » n'est pas un nombre lisible.");
      await shot(page, `apercu-import-${size}.png`);

      const downloading = page.waitForEvent('download');
      await preview.getByRole('button', { name: 'Enregistrer les lignes refusées (CSV)' }).click();
      const download = await downloading;
      expect(download.suggestedFilename()).toMatch(/^module1-lignes-refusees-\d{2}-\d{2}-\d{4}\.csv$/);
      const saved = test.info().outputPath('refusees.csv');
      await download.saveAs(saved);
      const refusedLines = readFileSync(saved, 'utf8').replace(/^\uFEFF/, '').split('\r\n');
      expect(refusedLines[0]).toBe(
        'Nom et prénom;Téléphone;Cellule / Quartier;Date accueil / baptême;Statut spirituel;Engagement projet;Motif du refus',
      );
      expect(refusedLines.slice(1).map((l) => l.split(';').at(-1)?.slice(0, 9))).toEqual([
        'Ligne 3 :',
        'Ligne 5 :',
        'Ligne 6 :',
      ]);
      await expect(preview.getByRole('status')).toContainText('téléchargé');

      await preview.getByRole('button', { name: 'Importer 2 lignes' }).click();
      await expect(info(page)).toContainText('2 lignes importées depuis le fichier CSV.');
      await expect(rows(page)).toHaveCount(3);
      const members = await readTable(page, 'fideles_eglise');
      expect(members.find((m) => m.nom_complet === 'Frère Paul Samba')).toMatchObject({
        statut: 'Membre baptisé',
        montant_attendu: 15000,
      });

      // Undone right after: exactly the imported records go, in one journalled action.
      await info(page).getByRole('button', { name: "Annuler l'import" }).click();
      await expect(info(page)).toContainText('Import annulé : 2 enregistrements retirés.');
      await expect(rows(page)).toHaveCount(1);
      await expect(rows(page)).toContainText('Sœur Awa Diallo');
      const last = await page.evaluate(async () => {
        const db = await new Promise<IDBDatabase>((ok) => {
          const r = indexedDB.open('orvane_com_orvane_sanctora');
          r.onsuccess = () => ok(r.result);
        });
        return new Promise<{ action: string; details: string }[]>((ok) => {
          const r = db.transaction('journal').objectStore('journal').index('sequence').getAll();
          r.onsuccess = () => ok(r.result as { action: string; details: string }[]);
        });
      });
      expect(last.map((e) => e.action).slice(-4)).toEqual([
        'CREATION',
        'CREATION',
        'CREATION',
        'ANNULATION_IMPORT_CSV',
      ]);
      expect(last.at(-1)?.details).toBe('nb=2');
    });

    test('form controls follow the dark theme', async ({ page }) => {
      await createOwner(page);
      if (layout.phone) {
        await page.getByRole('button', { name: 'Menu principal' }).click();
        await page.getByRole('navigation', { name: 'Modules' }).getByRole('button', { name: 'Mode sombre' }).click();
      } else {
        await page.getByRole('button', { name: 'Changer de thème' }).click();
      }
      await expect(page.locator('html')).toHaveAttribute('data-theme', 'sombre');
      await openRegister(page, 'Dîmes, offrandes et projets');
      const search = page.getByLabel('Rechercher dans Dîmes, offrandes et projets');
      for (const control of [search, page.getByLabel('Filtrer par statut')]) {
        await expect(control).toHaveCSS('background-color', 'rgb(30, 30, 34)');
        await expect(control).toHaveCSS('color', 'rgb(242, 243, 245)');
      }
      await page.getByRole('button', { name: 'Ajouter Dîme / Offrande' }).click();
      for (const control of [
        page.getByLabel(/^Témoins/),
        page.getByLabel(/^Type contribution/),
        page.getByLabel(/^Fidèle \/ Donateur/),
        page.getByLabel(/^Montant reçu/),
      ]) {
        await expect(control).toHaveCSS('background-color', 'rgb(30, 30, 34)');
        await expect(control).toHaveCSS('color', 'rgb(242, 243, 245)');
      }
    });
  });
}

test.describe('clavier au bureau 1280 × 800', () => {
  test.use({ viewport: { width: 1280, height: 800 } });

  test('Ctrl+F, Ctrl+N and Alt+N, Ctrl+S, Ctrl+P; Escape closes dialogs and leaves a sheet, the focus coming back', async ({
    page,
  }) => {
    await createOwner(page);
    await loadSamples(page);
    await openRegister(page, 'Cultes, présences et événements');

    await page.keyboard.press('Control+f');
    await expect(page.getByLabel('Rechercher dans Cultes, présences et événements')).toBeFocused();
    await page.keyboard.type('sainte cene');
    await expect(rows(page)).toHaveCount(1);
    await page.keyboard.press('Control+a');
    await page.keyboard.press('Delete');

    // Alt+N (Ctrl+N where the web view lets the page have it) opens a new record.
    await page.locator('body').click({ position: { x: 5, y: 300 } });
    await page.keyboard.press('Alt+n');
    await expect(page.getByRole('heading', { name: 'Enregistrer — Culte / Réunion' })).toBeVisible();
    await page.locator('.orvane-barre-contexte').getByRole('button', { name: 'Annuler' }).click();
    await expect(page.getByRole('button', { name: 'Ajouter Culte / Réunion' })).toBeVisible();
    await page.keyboard.press('Control+n');
    await expect(page.getByRole('heading', { name: 'Enregistrer — Culte / Réunion' })).toBeVisible();

    // The calendar closes with Escape and gives the focus back to its button.
    const calendarButton = page.getByRole('button', { name: 'Ouvrir le calendrier pour Date réunion' });
    await calendarButton.click();
    await expect(page.getByRole('dialog', { name: 'Calendrier Date réunion' })).toBeVisible();
    await page.keyboard.press('Escape');
    await expect(page.getByRole('dialog', { name: 'Calendrier Date réunion' })).toHaveCount(0);
    await expect(calendarButton).toBeFocused();

    // The quick creation closes with Escape, the focus back on its "+".
    const plus = page.getByRole('button', { name: 'Créer rapidement : Fidèle / Membre' });
    await plus.click();
    await expect(page.getByRole('dialog', { name: 'Création rapide — Fidèle / Membre' })).toBeVisible();
    await page.keyboard.press('Escape');
    await expect(page.getByRole('dialog', { name: 'Création rapide — Fidèle / Membre' })).toHaveCount(0);
    await expect(plus).toBeFocused();

    // Ctrl+S saves the form.
    await page.getByLabel(/^Thème & Prédicateur/).fill('Veillée de louange');
    await page.getByLabel(/^Responsable culte/).fill('FID-SNC-002');
    await page.getByLabel(/^Fidèles présents/).fill('40');
    await page.getByLabel(/^Nouveaux visiteurs/).fill('3');
    await page.getByLabel(/^Offrande collectée/).fill('12000');
    await page.keyboard.press('Control+s');
    await expect(info(page)).toContainText('Enregistrement créé avec succès.');

    // Escape leaves a sheet; the focus returns to the row that opened it.
    const row = rows(page).filter({ hasText: 'CLT-SNC-102' });
    await row.getByRole('button', { name: 'Ouvrir' }).click();
    await expect(page.getByRole('heading', { name: 'Fiche Culte / Réunion — CLT-SNC-102' })).toBeVisible();

    // Ctrl+P prints the sheet: the print dialog opens.
    await page.evaluate(() => {
      new MutationObserver(() => {
        const frame = document.querySelector('iframe');
        if (frame?.contentWindow) frame.contentWindow.print = () => document.body.setAttribute('data-imprime', '1');
      }).observe(document.body, { childList: true });
    });
    await page.keyboard.press('Control+p');
    await expect(info(page)).toContainText("Fenêtre d'impression ouverte (A4 portrait)");
    await expect(page.locator('body[data-imprime="1"]')).toHaveCount(1);

    // Escape closes the deletion confirmation, and the focus returns to "Supprimer".
    const remove = page.getByRole('button', { name: 'Supprimer', exact: true });
    await remove.click();
    const confirm = page.getByRole('alertdialog', { name: 'Confirmer la suppression' });
    await expect(confirm).toContainText('« CLT-SNC-102 »');
    await expect(confirm.getByRole('button', { name: 'Annuler' })).toBeFocused();
    await page.keyboard.press('Escape');
    await expect(confirm).toHaveCount(0);
    await expect(remove).toBeFocused();

    await page.keyboard.press('Escape');
    await expect(page.getByRole('heading', { name: 'Cultes, présences et événements' })).toBeVisible();
    await expect(row.getByRole('button', { name: 'Ouvrir' })).toBeFocused();

    // The tools drawer closes with Escape too.
    await page.getByRole('button', { name: /^Outils/ }).click();
    await expect(page.getByRole('menu')).toBeVisible();
    await page.keyboard.press('Escape');
    await expect(page.getByRole('menu')).toHaveCount(0);
    await expect(page.getByRole('button', { name: /^Outils/ })).toBeFocused();
  });
});

test.describe('téléphone 390 × 844, au pouce', () => {
  test.use({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true });

  test('the action sheet closes with Escape; the calendar fits above the keyboard with 44 px days; a filled date takes typing', async ({
    page,
  }) => {
    await createOwner(page);
    await loadSamples(page);
    await openRegister(page, 'Cultes, présences et événements');
    const menu = rows(page).first().getByRole('button', { name: /^Actions — / });
    await menu.click();
    const sheet = page.getByRole('dialog', { name: /^Actions — / });
    await expect(sheet).toBeVisible();
    await page.keyboard.press('Escape');
    await expect(sheet).toHaveCount(0);
    await expect(menu).toBeFocused();

    await page.getByRole('button', { name: 'Ajouter Culte / Réunion' }).click();
    const date = page.getByLabel(/^Date réunion/);
    // A filled date takes a typed digit in place of the one at the caret.
    await date.click();
    await date.press('Home');
    await page.keyboard.type('0512');
    await expect(date).toHaveValue(/^05\/12\/\d{4}$/);

    // With the on-screen keyboard up, only the top of the window is visible.
    await page.setViewportSize({ width: 390, height: 480 });
    await page.getByRole('button', { name: 'Ouvrir le calendrier pour Date réunion' }).click();
    const calendar = page.getByRole('dialog', { name: 'Calendrier Date réunion' });
    await expect(calendar).toBeVisible();
    const box = await calendar.boundingBox();
    expect(box).not.toBeNull();
    expect(box!.y).toBeGreaterThanOrEqual(0);
    expect(box!.y + box!.height).toBeLessThanOrEqual(480);
    const days = await calendar
      .locator('.orvane-calendrier-grille button')
      .evaluateAll((b) => b.map((d) => [d.getBoundingClientRect().width, d.getBoundingClientRect().height]));
    expect(days.length).toBeGreaterThanOrEqual(28);
    for (const [w, h] of days) {
      expect(w).toBeGreaterThanOrEqual(44);
      expect(h).toBeGreaterThanOrEqual(44);
    }
    await calendar.getByRole('button', { name: '14', exact: true }).click();
    await expect(date).toHaveValue(/^14\/12\/\d{4}$/);
  });
});
