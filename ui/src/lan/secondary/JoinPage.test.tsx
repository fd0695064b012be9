// @vitest-environment happy-dom
import { cleanup, fireEvent, render, screen } from '@testing-library/preact';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { Reply } from './answers';
import { JoinPage } from './JoinPage';
import type { LanApi } from './lanApi';

function api(salt: Reply): LanApi {
  return {
    info: () => Promise.resolve({ status: 'reseau' }),
    redeem: () => Promise.resolve({ status: 'reseau' }),
    salt: vi.fn(() => Promise.resolve(salt)),
    login: () => Promise.resolve({ status: 'reseau' }),
    snapshot: () => Promise.resolve({ status: 'reseau' }),
    mutate: () => Promise.resolve({ status: 'reseau' }),
    logout: () => Promise.resolve(),
  };
}

const type = (label: string, value: string) =>
  fireEvent.input(screen.getByLabelText(label), { target: { value } });

describe('JoinPage', () => {
  afterEach(cleanup);

  it('opens on the invitation tab with the code of the address, leading zeros kept', () => {
    render(
      <JoinPage
        api={api({ status: 'reseau' })}
        info={{ structure_nom: 'Église Béthel' }}
        inviteParam="004217"
        message=""
        deviceLabel="x"
        onLoggedIn={() => undefined}
      />,
    );
    expect(screen.getByRole('heading').textContent).toBe("Rejoindre l'équipe");
    expect(
      (screen.getByLabelText("Code d'invitation à 6 chiffres *") as HTMLInputElement).value,
    ).toBe('004217');
    expect(screen.getByText(/Église Béthel/)).toBeTruthy();
  });

  it('direct login of an account in first access shows the personalisation block', async () => {
    const server = api({
      status: 200,
      body: { ok: true, sel_hex: 'ab'.repeat(16), a_mot_de_passe: true, premier_acces: true },
    });
    render(
      <JoinPage
        api={server}
        info={{}}
        inviteParam=""
        message=""
        deviceLabel="x"
        onLoggedIn={() => undefined}
      />,
    );
    fireEvent.click(screen.getByRole('tab', { name: 'Connexion directe' }));
    expect(screen.getByRole('heading').textContent).toBe('Connexion collaborateur');
    type('Identifiant collaborateur *', ' Marthe ');
    type('Mot de passe personnel *', 'Bethel');
    type('Code PIN personnel à 6 chiffres *', '00a4217');
    expect((screen.getByLabelText('Identifiant collaborateur *') as HTMLInputElement).value).toBe(
      ' Marthe ',
    );
    expect(
      (screen.getByLabelText('Code PIN personnel à 6 chiffres *') as HTMLInputElement).value,
    ).toBe('004217');
    fireEvent.click(screen.getByRole('button', { name: "Se connecter à l'équipe" }));
    expect((await screen.findByRole('status')).textContent).toBe(
      'Premier accès détecté\u00a0: définissez votre nouveau mot de passe personnel et votre nouveau PIN à 6 chiffres ci-dessous.',
    );
    expect(server.salt).toHaveBeenCalledWith('marthe');
    expect(screen.getByText('Premier accès — Personnalisation obligatoire')).toBeTruthy();
    expect(
      screen.getByLabelText('Mot de passe initial (remis par le Propriétaire) *'),
    ).toBeTruthy();
  });
});
