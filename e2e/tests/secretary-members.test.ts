import { test, expect, type Page } from '@playwright/test';
import {
  createOwner,
  keepOpenedLinks,
  layouts,
  loadSamples,
  openedLinks,
  openRegister,
  readTable,
} from './helpers';

// Member fields, the WhatsApp recap and deleting a member that other records point to, as a
// secretary meets them in the first hour, on a desktop and on a phone.

const info = (page: Page) => page.getByRole('status');
const rows = (page: Page) => page.locator('table.orvane-table-liste tbody tr[data-id]');
const donor = (page: Page) => page.getByLabel(/^Fidèle \/ Donateur/);

for (const layout of layouts) {
  test.describe(layout.name, () => {
    test.use(layout.use);

    test('a member field stores the code, shows "Nom (code)", and lists and documents show the name', async ({
      page,
    }) => {
      await createOwner(page);
      await loadSamples(page);
      await openRegister(page, 'Dîmes, offrandes et projets');
      await page.getByRole('button', { name: 'Ajouter Dîme / Offrande' }).click();

      // Typing part of a name offers the members; a press on a suggestion fills the field.
      await donor(page).click();
      await donor(page).pressSequentially('grace');
      const suggestions = page.getByRole('listbox');
      await expect(suggestions.getByRole('option')).toHaveCount(1);
      await expect(suggestions.getByRole('option')).toContainText('Sœur Grâce Mboungou');
      if (layout.phone) await suggestions.getByRole('option').tap();
      else await suggestions.getByRole('option').click();
      await expect(suggestions).toHaveCount(0);
      await expect(donor(page)).toHaveValue('Sœur Grâce Mboungou (FID-SNC-002)');
      await page.getByLabel(/^Montant reçu/).fill('25000');
      await page.getByLabel(/^Promesse/).fill('25000');
      await page.getByRole('button', { name: 'Enregistrer', exact: true }).click();
      await expect(info(page)).toContainText('Enregistrement créé avec succès.');

      const stored = (await readTable(page, 'dimes_offrandes')).filter((r) => !r.est_exemple);
      expect(stored.map((r) => r.code_fidele)).toEqual(['FID-SNC-002']);
      const created = rows(page).filter({ hasText: /REC-\d{4}-\d{4}/ });
      await expect(created).toHaveCount(1);
      if (!layout.phone) {
        await expect(created).toContainText('Sœur Grâce Mboungou');
        await expect(created).not.toContainText('FID-SNC-002');
      } else {
        await expect(created.locator('td').nth(2)).toHaveText('Sœur Grâce Mboungou');
      }

      // Searching the member's name, ligature typed as two letters, finds the gift.
      await page.getByLabel('Rechercher dans Dîmes, offrandes et projets').fill('soeur grace');
      await expect(rows(page)).toHaveCount(2);
      await page.getByLabel('Rechercher dans Dîmes, offrandes et projets').fill('');

      // The list document names the members too.
      if (layout.phone) await page.getByRole('button', { name: 'PDF', exact: true }).click();
      else {
        await page.getByRole('button', { name: /^Outils/ }).click();
        await page.getByRole('button', { name: 'PDF / Imprimer la liste' }).click();
      }
      const viewer = page.getByRole('dialog', { name: /^Visualiseur PDF A4/ });
      await expect(viewer).toContainText('Sœur Grâce Mboungou');
      await expect(viewer).toContainText('Diacre Albert & Maman Céline Nkounkou');
      await expect(viewer).not.toContainText('FID-SNC-00');
      await viewer.getByRole('button', { name: 'Fermer le visualiseur documentaire' }).click();
    });

    test('a name of nobody asks to create the member, or stays free text after a warning', async ({
      page,
    }) => {
      await createOwner(page);
      await loadSamples(page);
      await openRegister(page, 'Dîmes, offrandes et projets');
      await page.getByRole('button', { name: 'Ajouter Dîme / Offrande' }).click();
      await donor(page).fill('Mbou');
      await page.getByLabel(/^Montant reçu/).click();
      const warning = page.locator('.orvane-reference-alerte');
      await expect(warning).toContainText('« Mbou » ne correspond à aucune fiche Fidèle / Membre.');

      // Saving now is refused on that field, which takes the focus.
      await page.getByLabel(/^Montant reçu/).fill('5000');
      await page.getByLabel(/^Promesse/).fill('5000');
      await page.getByRole('button', { name: 'Enregistrer', exact: true }).click();
      await expect(
        page.getByText(
          '« Mbou » ne correspond à aucune fiche Fidèle / Membre : créez la fiche ou gardez le texte libre.',
        ),
      ).toBeVisible();
      await expect(donor(page)).toBeFocused();

      // "Créer la fiche" opens the quick creation with the typed name.
      await warning.getByRole('button', { name: 'Créer la fiche' }).click();
      const quick = page.getByRole('dialog', { name: 'Création rapide — Fidèle / Membre' });
      await expect(quick.getByLabel(/^Nom et prénom/)).toHaveValue('Mbou');
      await quick.getByLabel(/^Nom et prénom/).fill('Frère Jonas Mbou');
      await quick.getByLabel(/^Téléphone/).fill('06 444 55 66');
      await quick.getByLabel(/^Cellule/).fill('Cellule Sion');
      for (const label of [/^Personnes/, /^Engagement/, /^Déjà honoré/]) {
        await quick.getByLabel(label).fill('0');
      }
      await quick.getByRole('button', { name: 'Créer et sélectionner' }).click();
      await expect(donor(page)).toHaveValue(/^Frère Jonas Mbou \(FID-\d{4}-\d{4}\)$/);
      await expect(warning).toHaveCount(0);
      await page.getByRole('button', { name: 'Enregistrer', exact: true }).click();
      await expect(info(page)).toContainText('Enregistrement créé avec succès.');

      // Another gift keeps a name as free text, once the person said so.
      await page.getByRole('button', { name: 'Ajouter Dîme / Offrande' }).click();
      await donor(page).fill('Visiteur de passage');
      await page.getByLabel(/^Montant reçu/).fill('2000');
      await page.getByLabel(/^Promesse/).fill('2000');
      await warning.getByRole('button', { name: 'Garder le texte libre' }).click();
      await expect(page.getByText('Texte libre, sans fiche Fidèle / Membre.')).toBeVisible();
      await page.getByRole('button', { name: 'Enregistrer', exact: true }).click();
      await expect(info(page)).toContainText('Enregistrement créé avec succès.');

      const gifts = (await readTable(page, 'dimes_offrandes')).filter((r) => !r.est_exemple);
      const members = await readTable(page, 'fideles_eglise');
      const jonas = members.find((m) => m.nom_complet === 'Frère Jonas Mbou');
      expect(gifts.map((g) => g.code_fidele).sort()).toEqual(
        [jonas?.code_fidele, 'Visiteur de passage'].sort(),
      );
    });

    test('deleting a member that other records point to warns with their count', async ({ page }) => {
      await createOwner(page);
      await loadSamples(page);
      await openRegister(page, 'Fidèles, familles et baptêmes');
      const albert = rows(page).filter({ hasText: 'FID-SNC-001' });
      if (layout.phone) {
        await albert.getByRole('button', { name: /^Actions — / }).click();
        const sheet = page.getByRole('dialog', { name: /^Actions — / });
        await sheet.getByRole('button', { name: 'Supprimer' }).click();
      } else {
        await albert.getByRole('checkbox').check();
        await page.getByRole('button', { name: 'Supprimer (1)' }).click();
      }
      const confirm = page.getByRole('alertdialog', { name: 'Confirmer la suppression' });
      await expect(confirm).toContainText(
        'Voulez-vous supprimer définitivement « Diacre Albert & Maman Céline Nkounkou (FID-SNC-001) » ?',
      );
      // Two services, one gift, two pieces of equipment and two cash operations name him.
      await expect(confirm).toContainText(
        "Attention : 7 enregistrements d'autres registres font référence à cette fiche (Cultes : 2, Dîmes & Dons : 1, Matériel : 2, Caisse : 2). Ils garderont son code, sans son nom.",
      );
      await expect(confirm).not.toContainText('SHA-256');
      // Escape closes the confirmation and nothing is deleted.
      await page.keyboard.press('Escape');
      await expect(confirm).toHaveCount(0);
      await expect(rows(page)).toHaveCount(3);
    });

    test('the WhatsApp recap leaves private notes out and goes to the member or to nobody', async ({
      page,
    }) => {
      await createOwner(page);
      await loadSamples(page);
      await openRegister(page, 'Fidèles, familles et baptêmes');
      await keepOpenedLinks(page);
      const open = async (code: string) => {
        const row = rows(page).filter({ hasText: code });
        if (layout.phone) await row.locator('td').nth(1).click();
        else await row.getByRole('button', { name: 'Ouvrir' }).click();
      };

      await open('FID-SNC-002');
      await page.getByRole('button', { name: 'WhatsApp' }).click();
      // No desktop host here: the link goes to the browser, and the message says just that.
      await expect(info(page)).toContainText(
        'Lien WhatsApp transmis au navigateur avec le récapitulatif de la fiche.',
      );
      await expect(info(page)).not.toContainText('WhatsApp ouvert');
      const [memberLink] = await openedLinks(page);
      const member = new URL(memberLink);
      expect(`${member.origin}${member.pathname}`).toBe('https://wa.me/242053478120');
      const memberText = member.searchParams.get('text') ?? '';
      expect(memberText).toContain('- Nom et prénom : Sœur Grâce Mboungou');
      expect(memberText).not.toContain('Notes pastorales');
      expect(memberText).not.toContain('répétition chaque vendredi');
      expect(memberLink).not.toContain('242060000000');

      await page.locator('.orvane-barre-contexte').getByRole('button', { name: 'Fermer' }).click();
      await openRegister(page, 'Dîmes, offrandes et projets');
      await keepOpenedLinks(page);
      await open('DIM-SNC-202');
      await page.getByRole('button', { name: 'WhatsApp' }).click();
      const [giftLink] = await openedLinks(page);
      const gift = new URL(giftLink);
      expect(`${gift.origin}${gift.pathname}`).toBe('https://wa.me/');
      const giftText = gift.searchParams.get('text') ?? '';
      expect(giftText).toContain('- Fidèle / Donateur : Sœur Grâce Mboungou (FID-SNC-002)');
      expect(giftText).not.toContain('Témoins comptage');
      expect(giftText).not.toContain('tôles');
    });
  });
}
