import { test, expect, type Locator, type Page } from '@playwright/test';
import { execFileSync } from 'node:child_process';
import { createOwner } from './helpers';
import { pageCount, textOf } from './pdfReading';

// Training as a learner goes through it: practice on isolated records, evaluations, titles.

/** Where the right answer stands in each of the five questions of every module. */
const RIGHT = [0, 1, 1, 0, 1];
const LEARNER = 'Jean Mabiala';

const info = (page: Page) => page.locator('.orvane-formation .orvane-barre-info [role="status"]');
const card = (page: Page, name: string) => page.getByRole('article', { name });

async function openTraining(page: Page) {
  await page.getByRole('navigation').getByRole('button', { name: 'Formation' }).click();
  await expect(
    page.getByRole('heading', {
      name: 'Formation officielle — ORVANE Sanctora',
    }),
  ).toBeVisible();
}

/** Answers the open evaluation with the first `right` answers right, the others wrong. */
async function answer(page: Page, right: number) {
  const questions = page.locator('form.orvane-evaluation fieldset');
  await expect(questions).toHaveCount(5);
  for (let i = 0; i < 5; i++) {
    const choice = i < right ? RIGHT[i] : (RIGHT[i] + 1) % 3;
    await questions.nth(i).getByRole('radio').nth(choice).check();
  }
}

async function takeEvaluation(page: Page, moduleName: string, right: number) {
  await card(page, moduleName).getByRole('button', { name: "Passer l'évaluation (/20)" }).click();
  await answer(page, right);
  await page.getByRole('button', { name: 'Corriger et noter (/20)' }).click();
  await expect(page.locator('form.orvane-evaluation')).toHaveCount(0);
}

async function savePdf(page: Page, viewer: Locator, name: string) {
  const downloading = page.waitForEvent('download');
  await viewer.getByRole('button', { name: 'Enregistrer PDF' }).click();
  const download = await downloading;
  const path = test.info().outputPath(name);
  await download.saveAs(path);
  return { path, suggested: download.suggestedFilename() };
}

test.use({ viewport: { width: 1280, height: 900 } });

test('a learner fails at 12/20, passes at 16/20 and gets the certificate with its first reference', async ({
  page,
}) => {
  await createOwner(page);
  await openTraining(page);
  await expect(
    page.getByText('Apprenant : Jean Mabiala · Progression : 0 module réussi sur 5'),
  ).toBeVisible();
  const members = card(page, 'Fidèles, familles et baptêmes');
  await expect(members.getByText('À commencer')).toBeVisible();
  await expect(members).toContainText('Note : À évaluer');

  // An evaluation cannot be marked with an answer missing; the first one takes the focus.
  await members.getByRole('button', { name: "Passer l'évaluation (/20)" }).click();
  await expect(
    page.getByRole('heading', {
      name: 'Évaluation vérifiée — Fidèles, familles et baptêmes (notée sur 20)',
    }),
  ).toBeVisible();
  await page.getByRole('button', { name: 'Corriger et noter (/20)' }).click();
  await expect(info(page)).toHaveText(
    "Répondez à l'ensemble des 5 questions avant de valider votre évaluation.",
  );
  await expect(
    page.locator('form.orvane-evaluation fieldset').first().getByRole('radio').first(),
  ).toBeFocused();
  await page.getByRole('button', { name: 'Annuler' }).click();

  // First attempt: 3 right answers. The time fixes the reference's digits.
  await page.clock.setFixedTime(new Date('2026-03-02T08:30:04.321Z'));
  await takeEvaluation(page, 'Fidèles, familles et baptêmes', 3);
  await expect(info(page)).toHaveText(
    'Note obtenue : 12/20 (3/5). Le seuil requis est de 14/20 — relisez le sujet ou le guide et réessayez.',
  );
  await expect(members.getByText('À reprendre')).toBeVisible();
  await expect(members).toContainText('Note : 12/20');
  await expect(members.getByRole('button', { name: 'Certificat officiel' })).toHaveCount(0);

  // Second attempt, days later: 4 right answers.
  await page.clock.setFixedTime(new Date('2026-03-05T09:15:09.876Z'));
  await takeEvaluation(page, 'Fidèles, familles et baptêmes', 4);
  await expect(info(page)).toHaveText(
    'Évaluation réussie pour « Fidèles, familles et baptêmes » : 16/20 (4/5 bonnes réponses). Certificat et corrigé officiels débloqués !',
  );
  await expect(members.getByText('Réussi')).toBeVisible();
  await expect(page.getByText('Progression : 1 module réussi sur 5')).toBeVisible();

  // A worse attempt keeps the best note.
  await takeEvaluation(page, 'Fidèles, familles et baptêmes', 2);
  await expect(info(page)).toContainText('Note obtenue : 8/20 (2/5).');
  await expect(members).toContainText('Note : 16/20');

  // The certificate carries the reference of the first attempt and the day of the pass.
  await members.getByRole('button', { name: 'Certificat officiel' }).click();
  const viewer = page.getByRole('dialog', {
    name: 'Visualiseur PDF A4 : CERTIFICAT OFFICIEL DE RÉUSSITE DE MODULE',
  });
  await expect(viewer).toBeVisible();
  const sheet = viewer.locator('.orvane-feuille');
  await expect(sheet).toContainText('Réf. : CERT-SNC-MODULE1-4321');
  await expect(sheet).toContainText('Réussite : 05/03/2026');
  await expect(sheet).toContainText('Délivré le : 05/03/2026');
  await expect(sheet).toContainText('Décerné à');
  await expect(sheet).toContainText(LEARNER);
  await expect(sheet).toContainText(
    'ORVANE certifie que Jean Mabiala a réussi le module « Fidèles, familles et baptêmes » de ORVANE Sanctora avec la note vérifiée de 16/20.',
  );
  await expect(sheet.getByRole('img', { name: 'Signature' })).toBeVisible();

  const saved = await savePdf(page, viewer, 'certificat.pdf');
  expect(saved.suggested).toBe('Certificat-ORVANE-CERT-SNC-MODULE1-4321.pdf');
  await expect(viewer.getByRole('status')).toHaveText(
    'Fichier « Certificat-ORVANE-CERT-SNC-MODULE1-4321.pdf » téléchargé.',
  );
  expect(pageCount(saved.path)).toBe(1);
  const text = textOf(saved.path);
  for (const expected of [
    'CERTIFICAT OFFICIEL DE RÉUSSITE DE MODULE',
    'Décerné à',
    LEARNER,
    'Réf. : CERT-SNC-MODULE1-4321',
    'Réussite : 05/03/2026',
    'Délivré le : 05/03/2026',
    'avec la note vérifiée de 16/20 (seuil requis : 14/20).',
    'Module validé',
    'Fidèles, familles et baptêmes — Note 16/20',
    '05/03/2026 / 05/03/2026',
    'Fait à Brazzaville, le 05/03/2026',
    'POUR ORVANE',
    'Le Manager',
    'Direction générale ORVANE',
    'Réf. CERT-SNC-MODULE1-4321 · Page 1 sur 1',
  ]) {
    expect(text, expected).toContain(expected);
  }
  const images = execFileSync('pdfimages', ['-list', saved.path], {
    encoding: 'utf8',
  });
  expect(images.split('\n').filter((l) => /^\s*1\s+\d+\s+image\s/.test(l))).toHaveLength(3);
  await viewer
    .getByRole('radiogroup', { name: 'Orientation A4' })
    .getByRole('radio', { name: 'Paysage' })
    .click();
  const landscape = await savePdf(page, viewer, 'certificat-paysage.pdf');
  expect(execFileSync('pdfinfo', [landscape.path], { encoding: 'utf8' })).toMatch(
    /Page size:\s+841\.8\d? x 595\.2\d? pts/,
  );
  await viewer.getByRole('button', { name: 'Fermer le visualiseur documentaire' }).click();

  // The answer key, unlocked by the pass.
  await members.getByRole('button', { name: 'Corrigé PDF' }).click();
  const key = page.getByRole('dialog', {
    name: "Visualiseur PDF A4 : Corrigé officiel d'évaluation — Fidèles, familles et baptêmes",
  });
  const keyPdf = await savePdf(page, key, 'corrige.pdf');
  expect(keyPdf.suggested).toBe('corrige-module1-snc.pdf');
  const keyText = textOf(keyPdf.path);
  expect(keyText).toContain('Réf. : CORR-SNC-MODULE1');
  expect(keyText).toContain(
    'Note validée : 16/20 (seuil officiel : 14/20 — 4 points par bonne réponse).',
  );
  expect(keyText).toContain('[X] Fidèle / Membre');
  expect(keyText).toContain('Bonne réponse : Code fidèle');
  await page.keyboard.press('Escape');
  await expect(key).toBeHidden();
});

test('the subject prints blank boxes; passing the five modules opens the diploma', async ({
  page,
}) => {
  await createOwner(page);
  await openTraining(page);
  const cash = card(page, 'Caisse, dépenses et solidarité');
  await cash.getByRole('button', { name: 'Sujet PDF' }).click();
  const subject = page.getByRole('dialog', {
    name: "Visualiseur PDF A4 : Sujet d'évaluation officielle — Caisse, dépenses et solidarité",
  });
  const subjectPdf = await savePdf(page, subject, 'sujet.pdf');
  expect(subjectPdf.suggested).toBe('sujet-module5-snc.pdf');
  const subjectText = textOf(subjectPdf.path);
  expect(subjectText).toContain(
    'Apprenant : Jean Mabiala · Module : Caisse, dépenses et solidarité',
  );
  expect(subjectText).toContain('[ ] Opération caisse église');
  expect(subjectText).not.toContain('[X]');
  await subject.getByRole('button', { name: 'Fermer le visualiseur documentaire' }).click();

  await expect(page.getByText('Diplôme officiel ORVANE de fin de formation acquis')).toHaveCount(0);
  for (const name of [
    'Fidèles, familles et baptêmes',
    'Cultes, présences et événements',
    'Dîmes, offrandes et projets',
    "Matériel, sono et biens d'église",
    'Caisse, dépenses et solidarité',
  ]) {
    await takeEvaluation(page, name, 5);
    await expect(info(page)).toContainText('20/20 (5/5 bonnes réponses)');
  }
  await expect(page.getByText('Progression : 5 modules réussis sur 5')).toBeVisible();
  await expect(page.getByText('Tous les 5 modules ont atteint le seuil de 14/20.')).toBeVisible();
  await page.clock.setFixedTime(new Date('2026-04-10T10:00:00.815Z'));
  await page.getByRole('button', { name: 'Ouvrir le diplôme officiel ORVANE' }).click();
  const viewer = page.getByRole('dialog', {
    name: 'Visualiseur PDF A4 : DIPLÔME OFFICIEL ORVANE DE FIN DE FORMATION',
  });
  await expect(viewer.locator('.orvane-feuille')).toContainText('Réf. : DIPL-SNC-0815');
  const diploma = await savePdf(page, viewer, 'diplome.pdf');
  expect(diploma.suggested).toBe('Diplome-ORVANE-DIPL-SNC-0815.pdf');
  const text = textOf(diploma.path);
  expect(text).toContain('DIPLÔME OFFICIEL ORVANE DE FIN DE FORMATION');
  expect(text).toContain('Parcours validé Intégralité des 5 modules métier');
  expect(text).toContain("l'ensemble des 5 modules de la formation officielle");
});

test('training records stay out of the registers and the dashboard', async ({ page }) => {
  await createOwner(page);
  await page.getByRole('button', { name: 'Charger des exemples (5 modules)' }).click();
  await expect(page.getByTestId('total-enregistrements')).toHaveText('15');
  await openTraining(page);
  await expect(card(page, 'Caisse, dépenses et solidarité')).toContainText(
    "Fiches d'entraînement créées : 0",
  );
  await card(page, 'Caisse, dépenses et solidarité')
    .getByRole('button', { name: "S'entraîner en mode formation" })
    .click();
  await expect(page.getByText('Mode formation — Données fictives isolées')).toBeVisible();
  const rows = page.locator('table.orvane-table-liste tbody tr[data-id]');
  await expect(rows).toHaveCount(0);

  await page.getByRole('button', { name: 'Ajouter Opération caisse église' }).click();
  await page.getByLabel(/^Membre \/ Trésorier/).fill('Apprenti trésorier');
  await page.getByLabel(/^Libellé transparent/).fill('Quête fictive de formation');
  await page.getByLabel(/^Montant/).fill('7500');
  await page.getByRole('button', { name: 'Enregistrer', exact: true }).click();
  // A name that matches no member is kept only once the person says so.
  await page.getByRole('button', { name: 'Garder le texte libre' }).click();
  await page.getByRole('button', { name: 'Enregistrer', exact: true }).click();
  await expect(rows).toHaveCount(1);
  await expect(rows.first()).toContainText('Quête fictive de formation');

  await page.getByRole('button', { name: 'Revenir au mode opérationnel' }).click();
  await expect(page.getByText('Mode formation — Données fictives isolées')).toHaveCount(0);
  await expect(rows).toHaveCount(3);
  await expect(page.getByText('Quête fictive de formation')).toHaveCount(0);

  await page.getByRole('navigation').getByRole('button', { name: 'Tableau de bord' }).click();
  await expect(page.getByTestId('total-enregistrements')).toHaveText('15');
  await page.getByRole('button', { name: 'Rapport PDF / Imprimer la synthèse' }).click();
  const report = page.getByRole('dialog', {
    name: /^Visualiseur PDF A4 : Rapport de synthèse/,
  });
  await expect(report).toContainText(/15\s+exemples/);
  await report.getByRole('button', { name: 'Fermer le visualiseur documentaire' }).click();

  await openTraining(page);
  await expect(card(page, 'Caisse, dépenses et solidarité')).toContainText(
    "Fiches d'entraînement créées : 1",
  );
});
