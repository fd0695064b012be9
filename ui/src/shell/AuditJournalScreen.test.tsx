// @vitest-environment happy-dom
import { cleanup, fireEvent, render, screen } from '@testing-library/preact';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { JournalCheck } from '../store/journal';
import type { RecordStore } from '../store/recordStore';
import type { JournalEntry } from '../store/schema';
import { AuditJournalScreen } from './AuditJournalScreen';
import { readChurchSettings } from './churchSettings';
import type { ShellContext } from './shellContext';

const entry = (i: number): JournalEntry => ({
  id: `e-${i}`,
  horodatage: `2026-12-14T09:00:0${i}.000Z`,
  utilisateur: 'pasteur',
  action: 'CREATION',
  cible: `caisse_eglise:${i}`,
  details: 'version=1',
  hash_precedent: '0'.repeat(64),
  hash_courant: `${i}`.repeat(64),
});

/** A shell around a store whose verification answers when the test says so. */
function renderScreen(listed: JournalEntry[]) {
  let answer: (check: JournalCheck) => void = () => undefined;
  const store = {
    recentJournal: vi.fn(async () => listed),
    verifyJournal: vi.fn(() => new Promise<JournalCheck>((ok) => (answer = ok))),
  };
  const shell = {
    store: store as unknown as RecordStore,
    settings: readChurchSettings(undefined),
    openDocument: vi.fn(),
  } as unknown as ShellContext;
  render(<AuditJournalScreen shell={shell} />);
  return { store, shell, answer: (check: JournalCheck) => answer(check) };
}

describe('AuditJournalScreen', () => {
  afterEach(cleanup);

  it('lists what the store gives, newest first, with cut instants and fingerprints', async () => {
    const { store } = renderScreen([entry(3), entry(2)]);
    expect(await screen.findByText('2026-12-14 09:00:03')).toBeTruthy();
    expect(store.recentJournal).toHaveBeenCalledWith(80);
    const rows = screen.getAllByRole('row').slice(1);
    expect(rows.map((r) => r.textContent)).toEqual([
      '2026-12-14 09:00:03pasteurCREATIONcaisse_eglise:33333333333',
      '2026-12-14 09:00:02pasteurCREATIONcaisse_eglise:22222222222',
    ]);
  });

  it('shows the reading in progress, then the result, and uses it as the subtitle', async () => {
    const { answer, shell } = renderScreen([entry(1)]);
    await screen.findByText('2026-12-14 09:00:01');
    const verify = screen.getByRole('button', { name: "Vérifier l'intégrité SHA-256" });
    fireEvent.click(verify);
    expect((await screen.findByRole('status')).textContent).toBe(
      'Vérification de la chaîne SHA-256 en cours…',
    );
    expect((verify as HTMLButtonElement).disabled).toBe(true);
    answer({ intact: false, total: 12, anomalieIndex: 7 });
    expect((await screen.findByRole('alert')).textContent).toBe("Anomalie détectée à l'index 7.");
    expect((verify as HTMLButtonElement).disabled).toBe(false);

    fireEvent.click(screen.getByRole('button', { name: 'Aperçu & PDF A4' }));
    const request = vi.mocked(shell.openDocument).mock.calls[0][0];
    expect(request.startOrientation).toBe('landscape');
    expect(request.base).toBe('Journal-Audit-SHA256-snc');
    expect(request.build('landscape').sousTitre).toBe("Anomalie détectée à l'index 7.");
  });

  it('offers no document while no entry is listed', async () => {
    renderScreen([]);
    await vi.waitFor(() => expect(screen.queryByText('Chargement du journal…')).toBeNull());
    for (const name of ['Aperçu & PDF A4', 'Imprimer'])
      expect((screen.getByRole('button', { name }) as HTMLButtonElement).disabled).toBe(true);
  });
});
