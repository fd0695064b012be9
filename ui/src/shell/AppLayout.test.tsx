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
    fireEvent.click(screen.getAllByRole('button', { name: 'Tableau de bord' })[0]);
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
  const sideOrder = (name: string) =>
    ['Équipe & Wi-Fi', "Journal d'audit", 'Mises à jour'].indexOf(name);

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

    // Each screen has one name, the same in the sidebar, the drawers and its context bar.
    const admin = ['Paramètres', 'Mises à jour', 'Équipe & Wi-Fi', "Journal d'audit"];
    const shown = expected([
      ['Paramètres', settings],
      ['Mises à jour', updates],
      ['Équipe & Wi-Fi', team],
      ["Journal d'audit", journal],
    ]);
    const sidebar = screen.getByRole('navigation', { name: 'Navigation' });
    expect(names(sidebar).filter((n) => admin.includes(n))).toEqual(
      shown.filter((n) => n !== 'Paramètres').sort((a, b) => sideOrder(a) - sideOrder(b)),
    );

    fireEvent.click(screen.getByRole('button', { name: 'Menu principal' }));
    const drawer = screen.getByRole('navigation', { name: 'Modules' });
    expect(names(drawer).filter((n) => admin.includes(n))).toEqual(shown);
    fireEvent.click(within(drawer).getAllByRole('button', { name: 'Fermer' })[0]);

    fireEvent.click(screen.getByRole('button', { name: 'Plus' }));
    const plus = screen.getByRole('navigation', { name: 'Plus' });
    expect(names(plus).filter((n) => admin.includes(n))).toEqual(shown);

    expect(screen.queryAllByRole('button', { name: 'Paramètres' }).length > 0).toBe(settings);
  });

  it('opens the team and journal screens only through the entries a role is given', async () => {
    renderLayout('gestionnaire');
    const sidebar = screen.getByRole('navigation', { name: 'Navigation' });
    fireEvent.click(within(sidebar).getByRole('button', { name: "Journal d'audit" }));
    expect(
      await screen.findByRole('button', { name: "Vérifier l'intégrité SHA-256" }),
    ).toBeTruthy();
    expect(
      screen.queryByRole('heading', { name: 'Partage Wi-Fi local multi-appareils' }),
    ).toBeNull();
  });
});
