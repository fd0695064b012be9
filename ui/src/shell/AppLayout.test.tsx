// @vitest-environment happy-dom
import { cleanup, fireEvent, render, screen, within } from '@testing-library/preact';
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

function renderLayout(role = 'proprietaire', secondaire = false, phone = false) {
  return render(
    <AppLayout
      store={null}
      compte={account('pasteur', { role })}
      permissions={rolePermissions(role)}
      secondaire={secondaire}
      settings={readChurchSettings({ nomOrganisme: 'Béthel' })}
      counts={{}}
      comptes={[]}
      invitations={[]}
      setInvitations={() => undefined}
      serveur={DEFAULT_SERVER_VIEW}
      recount={async () => undefined}
      reloadAccounts={async () => undefined}
      saveSettings={async () => ({ ok: true, message: '' })}
      editSettings={() => undefined}
      trainingMode={false}
      setTrainingMode={() => undefined}
      formDisplay={defaultFormDisplay('desktop')}
      setFormDisplay={() => undefined}
      phone={phone}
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

describe('menus by role and device', () => {
  afterEach(cleanup);

  const names = (nav: HTMLElement) =>
    within(nav)
      .getAllByRole('button')
      .map((b) => b.textContent ?? '');

  // [role, secondary device, settings, updates, team, journal]
  const table: [string, boolean, boolean, boolean, boolean, boolean][] = [
    ['proprietaire', false, true, true, true, true],
    ['gestionnaire', false, false, true, false, true],
    ['operateur', false, false, true, false, false],
    ['lecteur', false, false, true, false, false],
    ['superviseur', false, false, true, false, false],
    ['proprietaire', true, false, false, false, false],
    ['gestionnaire', true, false, false, false, false],
  ];
  it.each(table)('%s, secondary %s', (role, secondaire, settings, updates, team, journal) => {
    renderLayout(role, secondaire, true);
    const expected = (entries: [string, boolean][]) =>
      entries.filter(([, shown]) => shown).map(([name]) => name);

    const sidebar = screen.getByRole('navigation', { name: 'Navigation' });
    const sideNames = names(sidebar);
    expect(sideNames.filter((n) => ['Équipe', 'Audit', 'Mises à jour'].includes(n))).toEqual(
      expected([
        ['Équipe', team],
        ['Audit', journal],
        ['Mises à jour', updates],
      ]),
    );

    fireEvent.click(screen.getByRole('button', { name: 'Menu principal' }));
    const drawer = screen.getByRole('navigation', { name: 'Modules' });
    const admin = ['Paramètres', 'Mises à jour & Nouveautés', 'Équipe & Wi-Fi', 'Journal SHA-256'];
    expect(names(drawer).filter((n) => admin.includes(n))).toEqual(
      expected([
        ['Paramètres', settings],
        ['Mises à jour & Nouveautés', updates],
        ['Équipe & Wi-Fi', team],
        ['Journal SHA-256', journal],
      ]),
    );
    fireEvent.click(within(drawer).getAllByRole('button', { name: 'Fermer' })[0]);

    fireEvent.click(screen.getByRole('button', { name: 'Plus' }));
    const plus = screen.getByRole('navigation', { name: 'Plus' });
    const plusAdmin = [
      'Paramètres',
      'Mises à jour & Nouveautés',
      'Équipe & Wi-Fi',
      'Audit SHA-256',
    ];
    expect(names(plus).filter((n) => plusAdmin.includes(n))).toEqual(
      expected([
        ['Paramètres', settings],
        ['Mises à jour & Nouveautés', updates],
        ['Équipe & Wi-Fi', team],
        ['Audit SHA-256', journal],
      ]),
    );

    expect(screen.queryAllByRole('button', { name: 'Paramètres' }).length > 0).toBe(settings);
  });

  it('opens the team and journal screens only through the entries a role is given', async () => {
    renderLayout('gestionnaire');
    const sidebar = screen.getByRole('navigation', { name: 'Navigation' });
    fireEvent.click(within(sidebar).getByRole('button', { name: 'Audit' }));
    expect(
      await screen.findByRole('button', { name: "Vérifier l'intégrité SHA-256" }),
    ).toBeTruthy();
    expect(
      screen.queryByRole('heading', { name: 'Partage Wi-Fi local multi-appareils' }),
    ).toBeNull();
  });
});
