import { test, expect, type Page } from '@playwright/test';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { installBridgeShim, startTestHost, type RunningTestHost } from '../support/testHost';
import { CHURCH, createOwner } from './helpers';

// An encrypted backup written through the host into Documents, read back by an independent
// program, then restored over changed registers, and the restore undone.

const PASS = 'Louange & grâce 2026';
const NBSP = '\u00a0';
const reader = fileURLToPath(new URL('../support/read_backup.py', import.meta.url));

let home: string;
let host: RunningTestHost;

test.beforeAll(async () => {
  home = mkdtempSync(path.join(tmpdir(), 'orvane-e2e-sauvegarde-'));
  host = await startTestHost({
    PATH: process.env.PATH,
    HOME: home,
    TMPDIR: home,
  });
});

test.afterAll(() => {
  host?.stop();
  rmSync(home, { recursive: true, force: true });
});

const goHome = (page: Page) =>
  page.getByRole('navigation').getByRole('button', { name: 'Tableau de bord', exact: true }).click();
const total = (page: Page) => page.getByTestId('total-enregistrements');
const backupDialog = (page: Page) =>
  page.getByRole('dialog', { name: 'Sauvegarde chiffrée AES-256-GCM' });

async function deleteMember(page: Page, name: string) {
  await page
    .getByRole('navigation')
    .getByRole('button', { name: /Fidèles/ })
    .first()
    .click();
  const row = page.locator('tbody tr[data-id]').filter({ hasText: name });
  await row.getByRole('checkbox').check();
  await page.getByRole('button', { name: 'Supprimer (1)' }).click();
  await page.getByRole('button', { name: 'Confirmer la suppression' }).click();
  await expect(row).toHaveCount(0);
  await goHome(page);
}

test('a backup saved through the host decrypts elsewhere and restores the registers', async ({
  page,
}) => {
  test.setTimeout(120_000);
  await page.addInitScript(installBridgeShim, host.token);
  await createOwner(page, 'Pasteur', `${host.baseUrl}/index.html`);
  await expect(page.getByTestId('derniere-sauvegarde')).toHaveText(
    "Aucune sauvegarde chiffrée n'a encore été faite sur cet ordinateur.",
  );
  await page.getByRole('button', { name: 'Charger des exemples (5 modules)' }).click();
  await expect(total(page)).toHaveText('15');

  // The reminder's button opens the dialog (the back button closes it); a short pass-phrase
  // is refused first.
  const dialog = backupDialog(page);
  await page.getByRole('button', { name: 'Sauvegarder maintenant' }).click();
  await expect(dialog).toBeVisible();
  await page.goBack();
  await expect(dialog).toHaveCount(0);
  await page.getByRole('button', { name: 'Sauvegarder maintenant' }).click();
  await expect(dialog.getByRole('heading')).toHaveText('Exporter une sauvegarde chiffrée');
  await expect(dialog.getByLabel('Phrase secrète *')).toBeFocused();
  await dialog.getByLabel('Phrase secrète *').fill('abcde');
  await dialog.getByRole('button', { name: 'Chiffrer et enregistrer' }).click();
  await expect(dialog.getByRole('alert')).toHaveText(
    'La phrase secrète doit contenir au moins 6 caractères.',
  );
  await dialog.getByLabel('Phrase secrète *').fill(PASS);
  await dialog.getByRole('button', { name: 'Chiffrer et enregistrer' }).click();
  await expect(dialog).toBeHidden();

  const folder = path.join(home, 'Documents', 'ORVANE Sanctora');
  const files = readdirSync(folder).filter((f) => /^snc-sauvegarde-\d+\.orvane\.json$/.test(f));
  expect(files).toHaveLength(1);
  const file = path.join(folder, files[0]);
  await expect(
    page.getByText(`Sauvegarde chiffrée AES-256-GCM créée. Fichier enregistré dans : ${file}`),
  ).toBeVisible();
  // The dashboard names the file and its folder, and the reminder is gone.
  await expect(page.getByTestId('derniere-sauvegarde')).toContainText(
    `Fichier${NBSP}: ${files[0]}`,
  );
  await expect(page.getByTestId('derniere-sauvegarde')).toContainText(`Dossier${NBSP}: ${folder}`);
  await expect(page.getByRole('button', { name: 'Sauvegarder maintenant' })).toHaveCount(0);

  // Read by Python's cryptography from the documented layout alone.
  const report = JSON.parse(
    execFileSync('/usr/bin/python3', [reader, file, PASS], {
      encoding: 'utf8',
    }),
  ) as Record<string, unknown>;
  expect(report.entete).toEqual([
    ['version', 'algorithme', 'kdf', 'iterations', 'sel', 'iv', 'donnees'],
    1,
    'AES-256-GCM',
    'PBKDF2-SHA-256',
    600000,
    16,
    12,
  ]);
  expect(report).toMatchObject({
    sans_bom: true,
    indentation_2: true,
    clair_compact: true,
    cles_contenu: [
      'application',
      'exporte_le',
      'structure',
      'fideles_eglise',
      'cultes_evenements',
      'dimes_offrandes',
      'materiel_eglise',
      'caisse_eglise',
    ],
    application: 'com.orvane.sanctora',
    eglise: CHURCH,
    fiches: {
      fideles_eglise: 3,
      cultes_evenements: 3,
      dimes_offrandes: 3,
      materiel_eglise: 3,
      caisse_eglise: 3,
    },
  });
  expect(report.ids).toContain('ex-module1-2');

  // Change the registers, then try a wrong pass-phrase: nothing moves.
  await deleteMember(page, 'Sœur Grâce Mboungou');
  await expect(total(page)).toHaveText('14');
  // Restoring is done from the settings.
  await page.getByRole('button', { name: 'Paramètres', exact: true }).click();
  const chooser = page.getByLabel('Restaurer sauvegarde');
  await chooser.setInputFiles(file);
  await expect(dialog.getByRole('heading')).toHaveText('Restaurer une sauvegarde chiffrée');
  await dialog.getByLabel('Phrase secrète *').fill('mauvaise phrase');
  await dialog.getByRole('button', { name: 'Déchiffrer et restaurer' }).click();
  await expect(dialog.getByRole('alert')).toHaveText(
    'Phrase secrète incorrecte ou fichier de sauvegarde invalide.',
  );
  await dialog.getByRole('button', { name: 'Annuler' }).click();
  await expect(page.getByRole('button', { name: 'Annuler la dernière restauration' })).toHaveCount(
    0,
  );

  // A truncated copy is refused before any pass-phrase is asked.
  await chooser.setInputFiles({
    name: 'tronquee.orvane.json',
    mimeType: 'application/json',
    buffer: readFileSync(file).subarray(0, 4000),
  });
  await expect(page.getByText(/^Fichier illisible/)).toBeVisible();
  await expect(dialog).toHaveCount(0);
  await goHome(page);
  await expect(total(page)).toHaveText('14');

  // The right pass-phrase brings the member back.
  await page.getByRole('button', { name: 'Paramètres', exact: true }).click();
  await chooser.setInputFiles(file);
  await dialog.getByLabel('Phrase secrète *').fill(PASS);
  await dialog.getByRole('button', { name: 'Déchiffrer et restaurer' }).click();
  await expect(dialog).toBeHidden();
  await expect(
    page.getByText(`Sauvegarde restaurée${NBSP}: 5${NBSP}modules, 15${NBSP}fiches.`, {
      exact: false,
    }),
  ).toBeVisible();
  await goHome(page);
  await expect(total(page)).toHaveText('15');
  await page
    .getByRole('navigation')
    .getByRole('button', { name: /Fidèles/ })
    .first()
    .click();
  await expect(
    page.locator('tbody tr[data-id]').filter({ hasText: 'Sœur Grâce Mboungou' }),
  ).toHaveCount(1);

  // The settings undo the restore: the registers go back to their state before it.
  await page.getByRole('button', { name: 'Paramètres', exact: true }).click();
  await page.getByRole('button', { name: 'Annuler la dernière restauration' }).click();
  const question = page.getByRole('alertdialog', { name: 'Annuler la dernière restauration ?' });
  await question.getByRole('button', { name: 'Annuler la restauration' }).click();
  await expect(question).toBeHidden();
  await expect(page.getByText(/^Restauration annulée/)).toContainText(`(14${NBSP}fiches)`);
  await expect(page.getByRole('button', { name: 'Annuler la dernière restauration' })).toHaveCount(
    0,
  );
  await goHome(page);
  await expect(total(page)).toHaveText('14');
  await expect(page.getByRole('heading', { name: `Tableau de bord — ${CHURCH}` })).toBeVisible();
});
