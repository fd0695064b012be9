import { describe, expect, it } from 'vitest';
import { invitationMessage, invitationRecipient, localHourMinute } from './invitationMessage';
import { createInvitation } from './invitations';

describe('invitationMessage', () => {
  // Local time 09:07 (the test runs in the machine's zone; the expiry is built from it).
  const created = new Date(2026, 11, 14, 8, 52, 30).getTime();
  const inv = createInvitation(
    { id: 'c-1', identifiant: 'marthe', nom_complet: 'Marthe Nkounkou' },
    'http://192.168.1.20:47820',
    created,
    '004217',
  );

  it('holds the 18 lines in order', () => {
    const lines = invitationMessage('ORVANE Sanctora', inv, 'Wi-Fi Béthel', 'Jean Mabiala').split(
      '\n',
    );
    expect(lines).toEqual([
      "*ORVANE | Invitation à rejoindre l'équipe*",
      '',
      'Bonjour *Marthe Nkounkou*,',
      '',
      'Votre accès collaborateur à *ORVANE Sanctora* est prêt.',
      '',
      "*1. Rejoignez le Wi-Fi de l'équipe*",
      "Connectez votre appareil à Wi-Fi Béthel. L'appareil maître doit être allumé et le partage local actif.",
      '',
      '*2. Ouvrez votre invitation*',
      'http://192.168.1.20:47820/rejoindre-equipe?invite=004217',
      "Code d'invitation\u00a0: *004217*",
      "Valable jusqu'à *09:07*, soit 15 minutes après sa génération.",
      '',
      '*3. Connectez-vous à votre compte*',
      "Sur «\u00a0Rejoindre l'équipe\u00a0», saisissez le code d'invitation. Sur «\u00a0Connexion collaborateur\u00a0», utilisez votre identifiant *marthe*, votre mot de passe et votre PIN personnel à six chiffres.",
      '',
      'Si votre invitation a expiré, demandez-en une nouvelle à Jean Mabiala.',
    ]);
  });

  it("names the team's network when no Wi-Fi name is given", () => {
    expect(invitationMessage('ORVANE Sanctora', inv, '  ', 'Jean Mabiala')).toContain(
      "Connectez votre appareil au réseau Wi-Fi de l'équipe. L'appareil",
    );
  });

  it.each([
    [new Date(2026, 0, 1, 0, 5).getTime(), '00:05'],
    [new Date(2026, 0, 1, 23, 59, 59).getTime(), '23:59'],
  ])('writes local times with two digits', (ms, text) => {
    expect(localHourMinute(ms)).toBe(text);
  });
});

describe('invitationRecipient', () => {
  it.each([
    ['+242 06 123 45 67', '242061234567'],
    ['(+229) 97-00-11-22', '22997001122'],
    ['+242 ', ''],
    ['+243', ''],
    ['', ''],
    ['pas de numéro', ''],
  ])('%s → %s', (typed, digits) => {
    expect(invitationRecipient(typed)).toBe(digits);
  });
});
