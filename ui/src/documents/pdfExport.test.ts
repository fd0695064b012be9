import { describe, expect, it, vi } from 'vitest';

const save = vi.hoisted(() =>
  vi.fn(async (nomFichier: string, _mime: string, _base64: string, _open: boolean) => ({
    ok: true,
    chemin: nomFichier,
    message: 'ok',
  })),
);
vi.mock('./share', () => ({ saveFileThroughHost: save }));

import { loadPdfGenerator } from './pdfGenerator';
import { printMessage, renderPdfBase64, saveMessage, savePdf } from './pdfExport';
import { testSettings } from './testFixtures';
import type { DocumentDescription } from './types';

const description: DocumentDescription = {
  titre: 'Reçu',
  dateDocument: '14/12/2026',
  structure: testSettings(),
  entetes: ['A'],
  lignes: [['1']],
  signable: true,
};

describe('PDF export', () => {
  it('loads the generator once for concurrent first calls and produces a PDF', async () => {
    const first = loadPdfGenerator();
    expect(loadPdfGenerator()).toBe(first);
    const [a, b] = await Promise.all([renderPdfBase64(description), renderPdfBase64(description)]);
    expect(atob(a.base64.slice(0, 8))).toMatch(/^%PDF-/);
    expect(b.ok).toBe(true);
  }, 30_000);

  it('saves under a .pdf name and answers an unreadable image with the failure message', async () => {
    const saved = await savePdf(description, 'module5-portrait-1', false);
    expect(saved.chemin).toBe('module5-portrait-1.pdf');
    expect(save.mock.calls[0][1]).toBe('application/pdf');
    expect(save.mock.calls[0][3]).toBe(false);

    const broken = {
      ...description,
      structure: testSettings({
        apposerSignature: true,
        signatureDataUrl: 'data:image/png;base64,AAAA',
      }),
    };
    const answer = await savePdf(broken, 'x.pdf');
    expect(answer.ok).toBe(false);
    expect(answer.message).toMatch(/^Erreur export PDF : ./);
    expect(save).toHaveBeenCalledTimes(1);
  }, 30_000);
});

describe('result messages', () => {
  it.each([
    [
      { ok: true, message: 'Fichier enregistré dans : /d/x.pdf' },
      'Fichier enregistré dans : /d/x.pdf (Paysage (A4 horizontal))',
    ],
    [{ ok: true, message: '' }, 'Export PDF terminé (Paysage (A4 horizontal)).'],
    [{ ok: false, message: '' }, "Échec de l'export PDF."],
    [{ ok: false, message: 'Erreur export PDF : image' }, 'Erreur export PDF : image'],
  ])('after a save %j: %s', (answer, expected) => {
    expect(saveMessage(answer, 'landscape')).toBe(expected);
  });

  it('after a print', () => {
    expect(printMessage({ ok: true, message: 'Envoyé.' }, 'portrait')).toBe(
      "Fenêtre d'impression ouverte (A4 portrait)\u00A0: choisissez l'imprimante puis validez.",
    );
    expect(printMessage({ ok: true, message: '' }, 'landscape')).toContain('(A4 paysage)');
    expect(printMessage({ ok: false, message: '' }, 'portrait')).toBe('Impression impossible.');
  });
});
