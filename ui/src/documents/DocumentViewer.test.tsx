// @vitest-environment happy-dom
import { cleanup, fireEvent, render, screen } from '@testing-library/preact';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { BACK_VIEWER_EVENT, DocumentViewer, type DocumentViewerProps } from './DocumentViewer';
import { testSettings } from './testFixtures';
import type { DocumentDescription } from './types';

const prepareShare = vi.hoisted(() =>
  vi.fn(async () => ({ ok: true, message: 'Fichier prêt à partager : x.pdf' })),
);
vi.mock('./share', () => ({ prepareShare }));

afterEach(() => {
  cleanup();
  vi.clearAllMocks();
});

function list(
  rows: number,
  orientation: 'portrait' | 'landscape' = 'portrait',
): DocumentDescription {
  return {
    titre: 'État — Caisse',
    dateDocument: '14/12/2026',
    structure: testSettings(),
    orientation,
    entetes: ['Réf', 'Montant'],
    lignes: Array.from({ length: rows }, (_, i) => [`R-${i + 1}`, `${i} FCFA`]),
    ligneTotaux: ['TOTAL (40)', '780 FCFA'],
    mentionSommeEnLettres: 'Sept cent quatre-vingts francs CFA',
    signable: true,
  };
}

/** The laid-out PDF's pages, as the generator would give them: `perPage` rows a page. */
function pagedBy(perPage: number) {
  return async (d: DocumentDescription) => {
    const pageOf: Record<string, number> = {};
    d.lignes.forEach((_, r) => (pageOf[`ligne-${r}`] = Math.floor(r / perPage) + 1));
    const pageCount = Math.ceil(d.lignes.length / perPage);
    for (const id of ['totaux', 'somme', 'signature']) pageOf[id] = pageCount;
    return { pageCount, pageOf, closingKeptWithContent: false };
  };
}

function open(change: Partial<DocumentViewerProps> = {}) {
  const props: DocumentViewerProps = {
    description: list(40),
    type: 'liste',
    onOrientation: vi.fn(),
    onPrint: vi.fn(),
    onSave: vi.fn(),
    onClose: vi.fn(),
    ...change,
  };
  const view = render(<DocumentViewer {...props} />);
  return { props, view };
}

describe('DocumentViewer', () => {
  it('names its dialog and controls', () => {
    open({ onOpenExternal: vi.fn() });
    expect(screen.getByRole('dialog', { name: 'Visualiseur PDF A4 : État — Caisse' })).toBeTruthy();
    for (const name of [
      "Retour à l'écran précédent",
      'Fermer le visualiseur documentaire',
      'Zoom arrière',
      'Zoom avant',
      'Autres options PDF',
    ]) {
      expect(screen.getByRole('button', { name })).toBeTruthy();
    }
    expect(screen.getByRole('radiogroup', { name: 'Orientation A4' })).toBeTruthy();
    expect(screen.queryByText('Partager')).toBeNull();
  });

  it('pages the rows as the PDF does, totals, amount and signature where it puts them', async () => {
    let laidOut = (_: unknown) => {};
    const paginate = pagedBy(18);
    open({
      paginate: (d) =>
        new Promise((resolve) => {
          laidOut = () => void paginate(d).then(resolve);
        }),
    });
    // Until the PDF is laid out, the count is not known.
    expect(screen.getByText('Page 1 sur …')).toBeTruthy();
    laidOut(null);
    expect(await screen.findByText('Page 1 sur 3')).toBeTruthy();
    expect(screen.getByText('Préc.').hasAttribute('disabled')).toBe(true);
    expect(screen.getAllByText(/^R-\d+$/)).toHaveLength(18);
    expect(screen.queryByText('TOTAL (40)')).toBeNull();
    expect(screen.queryByText('Signature et cachet')).toBeNull();
    fireEvent.click(screen.getByText('Suiv.'));
    fireEvent.click(screen.getByText('Suiv.'));
    expect(screen.getByText('Page 3 sur 3')).toBeTruthy();
    expect(screen.getByText('Suiv.').hasAttribute('disabled')).toBe(true);
    expect(screen.getAllByText(/^R-\d+$/).map((c) => c.textContent)).toEqual([
      'R-37',
      'R-38',
      'R-39',
      'R-40',
    ]);
    expect(screen.getByText('TOTAL (40)')).toBeTruthy();
    expect(screen.getByText('Signature et cachet')).toBeTruthy();
    expect(screen.getByText(/Sept cent quatre-vingts francs CFA/)).toBeTruthy();
    expect(screen.getByText('A4 Portrait · Page 3 sur 3')).toBeTruthy();
  });

  it('goes back to the first page when the orientation changes', async () => {
    const { props, view } = open({ paginate: pagedBy(18) });
    await screen.findByText('Page 1 sur 3');
    fireEvent.click(screen.getByText('Suiv.'));
    expect(screen.getByText('Page 2 sur 3')).toBeTruthy();
    fireEvent.click(screen.getByRole('radio', { name: 'Paysage' }));
    expect(props.onOrientation).toHaveBeenCalledWith('landscape');
    view.rerender(
      <DocumentViewer {...props} paginate={pagedBy(12)} description={list(40, 'landscape')} />,
    );
    expect(await screen.findByText('Page 1 sur 4')).toBeTruthy();
  });

  it('closes the menu first on Escape and on back, then the viewer', () => {
    const { props } = open({ onOpenExternal: vi.fn() });
    fireEvent.click(screen.getByRole('button', { name: 'Autres options PDF' }));
    expect(screen.getByText('Ouvrir dans lecteur externe')).toBeTruthy();
    fireEvent.keyDown(window, { key: 'Escape' });
    expect(screen.queryByText('Ouvrir dans lecteur externe')).toBeNull();
    expect(props.onClose).not.toHaveBeenCalled();
    const back = new Event(BACK_VIEWER_EVENT, { cancelable: true });
    window.dispatchEvent(back);
    expect(back.defaultPrevented).toBe(true);
    expect(props.onClose).toHaveBeenCalledOnce();
  });

  it('shares the produced PDF, and saves instead when it cannot be produced', async () => {
    const producePdf = vi.fn(async () => 'JVBERi0=');
    const { props } = open({ producePdf, nomFichier: 'Synthese-snc-portrait.pdf' });
    fireEvent.click(screen.getByText('Partager'));
    expect(await screen.findByText('Fichier prêt à partager : x.pdf')).toBeTruthy();
    expect(prepareShare).toHaveBeenCalledWith(
      'Synthese-snc-portrait.pdf',
      'application/pdf',
      'JVBERi0=',
      'État — Caisse',
    );
    producePdf.mockRejectedValueOnce(new Error('image illisible'));
    fireEvent.click(screen.getByText('Partager'));
    await vi.waitFor(() => expect(props.onSave).toHaveBeenCalledOnce());
  });

  it('shows its own status during an action, then the caller’s', async () => {
    let finish = () => {};
    const onSave = vi.fn(() => new Promise<void>((resolve) => (finish = resolve)));
    const { props, view } = open({ onSave, status: 'Prêt.' });
    expect(screen.getByRole('status').textContent).toBe('Prêt.');
    fireEvent.click(screen.getByText('Enregistrer PDF'));
    expect(await screen.findByText('Enregistrement du PDF A4 Portrait…')).toBeTruthy();
    finish();
    view.rerender(<DocumentViewer {...props} onSave={onSave} status="Fichier enregistré." />);
    await vi.waitFor(() =>
      expect(screen.getByRole('status').textContent).toBe('Fichier enregistré.'),
    );
  });
});

describe('DocumentViewer in certificate mode', () => {
  const title: DocumentDescription = {
    titre: 'CERTIFICAT OFFICIEL DE RÉUSSITE DE MODULE',
    reference: 'CERT-SNC-MODULE1-4321',
    dateDocument: '05/03/2026',
    structure: testSettings(),
    entetes: [],
    lignes: [],
    signable: true,
  };
  const certificat = {
    apprenant: 'Awa Diallo',
    texte: 'ORVANE certifie que Awa Diallo a réussi le module.',
    dateReussite: '05/03/2026',
    emetteur: {
      marque: 'ORVANE',
      slogan: 'Logiciels hors ligne',
      contact: '+242 06 000 00 00',
      ville: 'Brazzaville',
      signataire: 'Direction générale ORVANE',
      logo: null,
      signature: 'data:image/png;base64,U0lH',
      cachet: null,
    },
  };

  it("draws the issuer's title on one page without laying out a PDF", async () => {
    const paginate = vi.fn(pagedBy(18));
    const { view } = open({ description: title, type: 'fiche', certificat, paginate });
    const sheet = view.container.querySelector('.orvane-feuille')!;
    const text = sheet.textContent!.replace(/\s+/g, ' ');
    expect(text).toContain('Réussite : 05/03/2026');
    expect(text).toContain('Délivré le : 05/03/2026');
    expect(text).toContain('Décerné à');
    expect(screen.getByText('Awa Diallo')).toBeTruthy();
    expect(text).toContain('Fait à Brazzaville, le 05/03/2026');
    expect(text).toContain('POUR ORVANE');
    expect(text).toContain('Le Manager');
    expect(text).toContain('Direction générale ORVANE');
    expect(text).toContain('ORVANE — Logiciels hors ligne');
    expect(text).toContain('A4 Portrait · Page 1 sur 1');
    expect(text).not.toContain(testSettings().nomOrganisme);
    expect(sheet.querySelectorAll('img[alt="Signature"]')).toHaveLength(1);
    expect(paginate).not.toHaveBeenCalled();
  });
});
