import { test, expect, type Page } from '@playwright/test';
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { captures, createOwner, layouts, loadSamples, openRegister, PIN, readTable } from './helpers';

// Forms, messages, set-up and lock as a secretary meets them, on a desktop and on a phone.

const info = (page: Page) => page.locator('.orvane-info');
const rows = (page: Page) => page.locator('table.orvane-table-liste tbody tr[data-id]');

/** Whether an element lies wholly in the visible part of the window, below the header. */
async function inView(page: Page, selector: string) {
  return page.evaluate((css) => {
    const el = document.querySelector(css);
    if (!el) return false;
    const box = el.getBoundingClientRect();
    const header = document.querySelector('.orvane-entete')?.getBoundingClientRect().bottom ?? 0;
    const height = window.visualViewport?.height ?? window.innerHeight;
    return box.top >= header && box.bottom <= height;
  }, selector);
}

for (const layout of layouts) {
  test.describe(layout.name, () => {
    test.use(layout.use);

    test('a failed save brings the first refused field into view with the focus, outlines the refused fields, and each error goes once fixed', async ({
      page,
    }) => {
      await createOwner(page);
      await openRegister(page, 'Caisse, dépenses et solidarité');
      await page.getByRole('button', { name: 'Ajouter Opération caisse église' }).click();
      const amount = page.getByLabel(/^Montant/);
      const label = page.getByLabel(/^Libellé transparent/);
      await amount.fill('-5');
      // Scrolled down to the buttons, as after filling a long form.
      await page.getByRole('button', { name: 'Enregistrer', exact: true }).scrollIntoViewIfNeeded();
      await page.getByRole('button', { name: 'Enregistrer', exact: true }).click();

      const member = page.getByLabel(/^Membre \/ Trésorier/);
      await expect(member).toBeFocused();
      expect(await inView(page, '#champ-module5-code_fidele')).toBe(true);
      for (const field of [member, label, amount]) {
        await expect(field).toHaveAttribute('aria-invalid', 'true');
        await expect(field).toHaveCSS('outline-color', 'rgb(220, 38, 38)');
      }
      await expect(page.getByText('Le champ « Libellé transparent » est obligatoire.')).toBeVisible();
      await expect(page.getByText('Le champ « Montant » ne peut pas être négatif.')).toBeVisible();
      mkdirSync(captures, { recursive: true });
      await page.screenshot({
        path: path.join(captures, `formulaire-erreurs-${layout.phone ? 'telephone' : 'bureau'}.png`),
        fullPage: true,
      });

      // Each error goes as soon as its field holds an acceptable value; the others stay.
      await amount.fill('25000');
      await expect(page.getByText('Le champ « Montant » ne peut pas être négatif.')).toHaveCount(0);
      await expect(amount).not.toHaveAttribute('aria-invalid', 'true');
      await expect(page.getByText('Le champ « Libellé transparent » est obligatoire.')).toBeVisible();
      await label.fill('Quête spéciale');
      await expect(page.getByText('Le champ « Libellé transparent » est obligatoire.')).toHaveCount(0);
      await expect(page.locator('[aria-invalid="true"]')).toHaveCount(1);
    });

    test('messages belong to their view and fade; errors stay; update returns to the sheet; plurals agree', async ({
      page,
    }) => {
      await createOwner(page);
      // "Charger des exemples" says what it did.
      await page.getByRole('button', { name: 'Charger des exemples (5 modules)' }).click();
      await expect(page.getByRole('status')).toHaveText(
        '15 exemples ajoutés — marqués EXEMPLE dans les listes.',
      );
      await expect(page.getByText('ID court appareil')).toHaveCount(0);

      await openRegister(page, 'Matériel, sono et biens d\'église');
      await page.getByRole('button', { name: 'Ajouter Équipement église' }).click();
      await page.getByLabel(/^Gardien/).fill('FID-SNC-002');
      await page.getByLabel(/^Désignation/).fill('Micro sans fil');
      await page.getByLabel(/^Quantité/).fill('2');
      await page.getByLabel(/^Valeur unitaire/).fill('45000');
      await page.keyboard.press('Control+s');
      await expect(info(page)).toContainText('Enregistrement créé avec succès.');

      // The success message does not follow into the sheet nor the form.
      const created = rows(page).filter({ hasText: /MAT-\d{4}-\d{4}/ });
      if (layout.phone) await created.locator('td').nth(1).click();
      else await created.getByRole('button', { name: 'Ouvrir' }).click();
      await expect(page.getByRole('heading', { name: /^Fiche Équipement église — MAT-/ })).toBeVisible();
      await expect(info(page)).toHaveCount(0);
      await page.getByRole('button', { name: 'Modifier', exact: true }).click();
      await expect(info(page)).toHaveCount(0);
      await page.getByLabel(/^Quantité/).fill('3');
      await page.getByRole('button', { name: 'Mettre à jour' }).click();
      // Back on the record's sheet, and the message fades after about four seconds.
      await expect(page.getByRole('heading', { name: /^Fiche Équipement église — MAT-/ })).toBeVisible();
      await expect(info(page)).toContainText('Modifications enregistrées.');
      await page.waitForTimeout(2000);
      await expect(info(page)).toBeVisible();
      await expect(info(page)).toHaveCount(0, { timeout: 4000 });

      // "Imprimer" says the print dialog was opened, not that a page went to the printer.
      await page.evaluate(() => {
        new MutationObserver(() => {
          const frame = document.querySelector('iframe');
          if (frame?.contentWindow) frame.contentWindow.print = () => undefined;
        }).observe(document.body, { childList: true });
      });
      await page.getByRole('button', { name: 'Imprimer', exact: true }).click();
      await expect(info(page)).toContainText(
        "Fenêtre d'impression ouverte (A4 portrait) : choisissez l'imprimante puis validez.",
      );
      await expect(page.getByText(/envoyé vers l'imprimante/)).toHaveCount(0);
      await page.locator('.orvane-barre-contexte').getByRole('button', { name: 'Fermer' }).click();

      // An error stays until the next action: an unreadable file does not fade.
      await page.getByRole('button', { name: /^Outils/ }).click();
      const choosing = page.waitForEvent('filechooser');
      await page.getByRole('button', { name: 'Importer CSV' }).click();
      await (await choosing).setFiles({
        name: 'ancien.csv',
        mimeType: 'text/csv',
        buffer: Buffer.from([0x44, 0xe9, 0x73, 0x69, 0x67, 0x6e, 0x0a]),
      });
      const error = page.getByRole('alert');
      await expect(error).toContainText(
        "Impossible de lire ce fichier CSV. Vérifiez l'encodage UTF-8 et les colonnes.",
      );
      await page.waitForTimeout(5000);
      await expect(error).toBeVisible();
      await error.getByRole('button', { name: 'Fermer' }).click();
      await expect(error).toHaveCount(0);

      // Counts agree in number: one record, then two.
      const sample = rows(page).filter({ hasText: 'MAT-SNC-301' });
      const other = rows(page).filter({ hasText: 'MAT-SNC-302' });
      await sample.getByRole('checkbox').check();
      await page.getByRole('button', { name: 'Supprimer (1)' }).click();
      await page.getByRole('button', { name: 'Confirmer la suppression' }).click();
      await expect(info(page)).toContainText('1 élément supprimé définitivement.');
      await other.getByRole('checkbox').check();
      await rows(page).filter({ hasText: 'MAT-SNC-303' }).getByRole('checkbox').check();
      await page.getByRole('button', { name: 'Supprimer (2)' }).click();
      await expect(page.getByRole('alertdialog')).toContainText(
        'Voulez-vous supprimer définitivement les 2 éléments sélectionnés ?',
      );
      await page.getByRole('button', { name: 'Confirmer la suppression' }).click();
      await expect(info(page)).toContainText('2 éléments supprimés définitivement.');
      await expect(page.getByText('1 élément', { exact: true })).toBeVisible();
      await expect(page.locator('body')).not.toContainText('(s)');
    });

    test('the PIN field has the focus after locking; the recovery code sets a new PIN, journalled', async ({
      page,
    }) => {
      const code = await createOwner(page);
      expect(code).toMatch(/^[0-9A-Z]{4}(-[0-9A-Z]{4}){3}$/);
      await page.getByRole('banner').getByRole('button', { name: 'Verrouiller la session' }).click();
      await expect(page.getByLabel('Code PIN (6 chiffres) *')).toBeFocused();
      // Typing at once works: the digits go to the PIN field.
      await page.keyboard.type('12');
      await expect(page.getByLabel('Code PIN (6 chiffres) *')).toHaveValue('12');

      await page.getByRole('button', { name: 'Code PIN oublié ?' }).click();
      const codeField = page.getByLabel('Code de secours *');
      await expect(codeField).toBeFocused();
      await codeField.fill('ZZZZ-ZZZZ-ZZZZ-ZZZZ');
      await page.getByLabel('Nouveau code PIN (6 chiffres) *').fill('135790');
      await page.getByLabel('Confirmer le nouveau code PIN *').fill('135790');
      await page.getByRole('button', { name: 'Remplacer le code PIN' }).click();
      await expect(page.getByRole('alert')).toHaveText('Code de secours incorrect.');
      await expect(codeField).toBeFocused();

      // Typed in lower case with blanks, the code is read all the same.
      await codeField.fill(code.toLowerCase().replaceAll('-', ' '));
      await page.getByRole('button', { name: 'Remplacer le code PIN' }).click();
      const newCode = page.getByTestId('code-secours');
      await expect(newCode).toHaveText(/^[0-9A-Z]{4}(-[0-9A-Z]{4}){3}$/);
      await expect(newCode).not.toHaveText(code);
      await page.getByRole('button', { name: "J'ai noté mon code de secours" }).click();
      await expect(page.getByRole('heading', { name: /^Tableau de bord — / })).toBeVisible();

      const [owner] = await readTable(page, 'comptes');
      expect(JSON.stringify(owner)).not.toContain(code);
      expect(owner.secours_hash_hex).toMatch(/^[0-9a-f]{64}$/);

      // Both the code given at set-up and the PIN replaced are in the journal.
      const journal = await page.evaluate(async () => {
        const db = await new Promise<IDBDatabase>((ok) => {
          const r = indexedDB.open('orvane_com_orvane_sanctora');
          r.onsuccess = () => ok(r.result);
        });
        return new Promise<string[]>((ok) => {
          const r = db.transaction('journal').objectStore('journal').index('sequence').getAll();
          r.onsuccess = () => ok((r.result as { action: string }[]).map((e) => e.action));
        });
      });
      expect(journal).toEqual(['INITIALISATION', 'CODE_SECOURS_REMIS', 'REINITIALISATION_PIN']);

      // The old PIN no longer opens; the new one does.
      await page.getByRole('banner').getByRole('button', { name: 'Verrouiller la session' }).click();
      await expect(page.getByLabel('Code PIN (6 chiffres) *')).toBeFocused();
      await page.keyboard.type(PIN);
      await page.keyboard.press('Enter');
      await expect(page.getByRole('alert')).toHaveText('Code PIN incorrect. Veuillez réessayer.');
      await page.keyboard.type('135790');
      await page.keyboard.press('Enter');
      await expect(page.getByRole('heading', { name: /^Tableau de bord — / })).toBeVisible();
    });
  });
}

test.describe('noms des écrans', () => {
  test.use({ viewport: { width: 1280, height: 800 } });

  test('each screen has one name in the sidebar, the drawers and its context bar', async ({ page }) => {
    await createOwner(page);
    await loadSamples(page);
    const sidebar = page.getByRole('navigation', { name: 'Navigation' });
    for (const name of ["Journal d'audit", 'Équipe & Wi-Fi', 'Mises à jour', 'Formation', 'Aide interactive']) {
      await sidebar.getByRole('button', { name, exact: true }).click();
      await expect(page.locator('.orvane-barre-contexte strong')).toHaveText(name);
    }
    await page.setViewportSize({ width: 390, height: 844 });
    await page.getByRole('button', { name: 'Menu principal' }).click();
    const drawer = page.getByRole('navigation', { name: 'Modules' });
    for (const name of ["Journal d'audit", 'Équipe & Wi-Fi', 'Mises à jour', 'Formation', 'Aide interactive']) {
      await expect(drawer.getByRole('button', { name, exact: true })).toBeVisible();
    }
  });
});
