// @vitest-environment happy-dom
import { cleanup, fireEvent, render, screen } from '@testing-library/preact';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { StoredRecord } from '../modules/types';
import { BackupDialog } from './BackupDialog';
import { ConflictDialog } from './ConflictDialog';
import type { ConflictEntry } from './conflicts';

afterEach(cleanup);

/** A promise the test settles when it wants. */
function deferred<T>() {
  let settle: (value: T) => void = () => undefined;
  const promise = new Promise<T>((resolve) => (settle = resolve));
  return { promise, settle };
}

const flush = () => new Promise((r) => setTimeout(r, 0));

describe('BackupDialog', () => {
  it('refuses a short pass-phrase before any work, and clears the error on typing', () => {
    const onSubmit = vi.fn(async () => null);
    render(<BackupDialog mode="export" onSubmit={onSubmit} onCancel={() => undefined} />);
    const field = screen.getByLabelText('Phrase secrète *');
    fireEvent.input(field, { target: { value: 'abcde' } });
    fireEvent.click(screen.getByRole('button', { name: 'Chiffrer et enregistrer' }));
    expect(screen.getByRole('alert').textContent).toBe(
      'La phrase secrète doit contenir au moins 6 caractères.',
    );
    expect(onSubmit).not.toHaveBeenCalled();
    fireEvent.input(field, { target: { value: 'abcdef' } });
    expect(screen.queryByRole('alert')).toBeNull();
  });

  it('shows its busy state while the key is derived, then the error it is given', async () => {
    const pending = deferred<string | null>();
    render(
      <BackupDialog
        mode="restauration"
        onSubmit={() => pending.promise}
        onCancel={() => undefined}
      />,
    );
    expect(screen.getByRole('heading').textContent).toBe('Restaurer une sauvegarde chiffrée');
    fireEvent.input(screen.getByLabelText('Phrase secrète *'), { target: { value: 'abcdef' } });
    fireEvent.click(screen.getByRole('button', { name: 'Déchiffrer et restaurer' }));
    await flush();
    const dialog = screen.getByRole('dialog', { name: 'Sauvegarde chiffrée AES-256-GCM' });
    expect(dialog.getAttribute('aria-busy')).toBe('true');
    expect(screen.getByRole('status').textContent).toContain('déchiffrement en cours');
    for (const button of screen.getAllByRole('button'))
      expect((button as HTMLButtonElement).disabled).toBe(true);
    pending.settle('Phrase secrète incorrecte ou fichier de sauvegarde invalide.');
    await flush();
    expect(screen.getByRole('alert').textContent).toBe(
      'Phrase secrète incorrecte ou fichier de sauvegarde invalide.',
    );
    expect(dialog.getAttribute('aria-busy')).toBe('false');
  });

  it('closes on Escape and on "Annuler"', () => {
    const onCancel = vi.fn();
    render(<BackupDialog mode="export" onSubmit={async () => null} onCancel={onCancel} />);
    fireEvent.keyDown(window, { key: 'Escape' });
    fireEvent.click(screen.getByRole('button', { name: 'Annuler' }));
    expect(onCancel).toHaveBeenCalledTimes(2);
  });
});

const record = (fields: Record<string, unknown>): StoredRecord => ({
  id: '0123456789abcdef',
  op_uuid: 'o',
  version_enregistrement: 4,
  cree_le: 'c',
  modifie_le: 'm',
  est_exemple: false,
  est_formation: false,
  ...fields,
});

const entry: ConflictEntry = {
  table: 'fideles_eglise',
  id: '0123456789abcdef',
  local: record({ nom_complet: 'Grâce Mabiala', telephone: '06 111 22 33' }),
  distant: record({ nom_complet: 'Grâce Mabiala', telephone: '06 999 88 77' }),
  source: 'wifi',
};

describe('ConflictDialog', () => {
  it('compares the fields, highlights the differing ones and disables the buttons while applying', async () => {
    const pending = deferred<string | null>();
    const onChoose = vi.fn(() => pending.promise);
    render(
      <ConflictDialog
        entry={entry}
        remaining={3}
        onChoose={onChoose}
        onPostpone={() => undefined}
      />,
    );
    screen.getByRole('dialog', { name: 'Résolution de conflit de synchronisation' });
    expect(screen.getByRole('heading').textContent).toBe('Conflit de synchronisation (3 restants)');
    screen.getByText('Conflit Wi-Fi (HTTP 409)');
    screen.getByRole('columnheader', { name: 'Ma version locale (v4)' });
    const rows = screen.getAllByRole('row').slice(1);
    expect(
      rows.map((r) => [r.textContent, r.classList.contains('orvane-conflit-difference')]),
    ).toEqual([
      ['Nom et prénomGrâce MabialaGrâce Mabiala', false],
      [expect.stringContaining('06 111 22 3306 999 88 77'), true],
    ]);
    fireEvent.click(screen.getByRole('button', { name: 'Prendre la version distante' }));
    expect(onChoose).toHaveBeenCalledWith(entry, 'distant');
    await flush();
    for (const button of screen.getAllByRole('button'))
      expect((button as HTMLButtonElement).disabled).toBe(true);
    pending.settle('Résolution impossible\u00a0: disque plein.');
    await flush();
    screen.getByRole('alert');
    expect(
      (screen.getByRole('button', { name: 'Garder ma version locale' }) as HTMLButtonElement)
        .disabled,
    ).toBe(false);
  });

  it('puts the queue aside with "Reporter" and with Escape', () => {
    const onPostpone = vi.fn();
    render(
      <ConflictDialog
        entry={entry}
        remaining={1}
        onChoose={async () => null}
        onPostpone={onPostpone}
      />,
    );
    fireEvent.click(screen.getByRole('button', { name: 'Reporter' }));
    fireEvent.keyDown(window, { key: 'Escape' });
    expect(onPostpone).toHaveBeenCalledTimes(2);
  });
});
