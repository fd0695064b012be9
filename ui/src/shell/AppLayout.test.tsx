// @vitest-environment happy-dom
import { cleanup, fireEvent, render, screen } from '@testing-library/preact';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { rolePermissions } from '../access/roles';
import { defaultFormDisplay } from '../engine/layout/displayPrefs';
import { DEFAULT_SERVER_VIEW } from '../lan/serverView';
import { account } from '../access/testAccounts';
import { AppLayout } from './AppLayout';
import { readChurchSettings } from './churchSettings';
import type { ShellContext } from './shellContext';

// A stand-in for the module workspace: it only reports a dirty form, as the real one does.
vi.mock('./screens', async (importOriginal) => {
  const real = await importOriginal<typeof import('./screens')>();
  return {
    ...real,
    screenComponents: {
      ...real.screenComponents,
      module: ({ shell }: { shell: ShellContext }) => (
        <section>
          <h2>{`Formulaire ${shell.moduleId}`}</h2>
          <button type="button" onClick={() => shell.setFormDirty(true)}>
            Saisir
          </button>
        </section>
      ),
    },
  };
});

function renderLayout() {
  return render(
    <AppLayout
      store={null}
      compte={account('pasteur', { role: 'proprietaire' })}
      permissions={rolePermissions('proprietaire')}
      secondaire={false}
      settings={readChurchSettings({ nomOrganisme: 'Béthel' })}
      counts={{}}
      invitations={[]}
      serveur={DEFAULT_SERVER_VIEW}
      recount={async () => undefined}
      reloadAccounts={async () => undefined}
      saveSettings={async () => ({ ok: true, message: '' })}
      editSettings={() => undefined}
      trainingMode={false}
      setTrainingMode={() => undefined}
      formDisplay={defaultFormDisplay('desktop')}
      setFormDisplay={() => undefined}
      phone={false}
      theme="clair"
      setTheme={() => undefined}
      deviceId="SNC-00C0FFEE"
      onLock={() => undefined}
    />,
  );
}

async function openDirtyForm() {
  renderLayout();
  fireEvent.click(screen.getAllByRole('button', { name: 'Fidèles, familles et baptêmes' })[0]);
  await screen.findByRole('heading', { name: 'Formulaire module1' });
  fireEvent.click(screen.getByRole('button', { name: 'Saisir' }));
}

describe('leave guard', () => {
  afterEach(cleanup);

  it('holds a navigation from a dirty form; "Continuer la saisie" stays', async () => {
    await openDirtyForm();
    fireEvent.click(screen.getAllByRole('button', { name: 'À propos' })[0]);
    const dialog = await screen.findByRole('alertdialog');
    expect(dialog.textContent).toContain('Modifications non enregistrées');
    expect(dialog.textContent).toContain(
      'Un formulaire en cours comporte des modifications non enregistrées. Voulez-vous rester sur ce formulaire ou quitter sans enregistrer ?',
    );
    fireEvent.click(screen.getByRole('button', { name: 'Continuer la saisie' }));
    expect(screen.queryByRole('alertdialog')).toBeNull();
    expect(screen.getByRole('heading', { name: 'Formulaire module1' })).toBeTruthy();
  });

  it('"Quitter sans enregistrer" runs the held navigation and clears the dirty flag', async () => {
    await openDirtyForm();
    fireEvent.click(screen.getAllByRole('button', { name: 'À propos' })[0]);
    fireEvent.click(await screen.findByRole('button', { name: 'Quitter sans enregistrer' }));
    expect(await screen.findByRole('heading', { name: 'À propos — ORVANE Sanctora' })).toBeTruthy();
    // The flag is clear: going back to a module and away again asks nothing.
    fireEvent.click(screen.getAllByRole('button', { name: 'Caisse, dépenses et solidarité' })[0]);
    await screen.findByRole('heading', { name: 'Formulaire module5' });
    fireEvent.click(screen.getAllByRole('button', { name: 'Accueil' })[0]);
    expect(await screen.findByRole('heading', { name: 'Tableau de bord — Béthel' })).toBeTruthy();
    expect(screen.queryByRole('alertdialog')).toBeNull();
  });

  it('a back request while the dialog is shown drops it and stays', async () => {
    await openDirtyForm();
    fireEvent.click(screen.getAllByRole('button', { name: 'À propos' })[0]);
    await screen.findByRole('alertdialog');
    window.dispatchEvent(new Event('orvane-back'));
    await vi.waitFor(() => expect(screen.queryByRole('alertdialog')).toBeNull());
    expect(screen.getByRole('heading', { name: 'Formulaire module1' })).toBeTruthy();
  });
});
