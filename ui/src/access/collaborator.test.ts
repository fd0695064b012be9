import { describe, expect, it } from 'vitest';
import {
  collaboratorAccount,
  collaboratorFormRefusal,
  collaboratorRole,
  DUPLICATE_IDENTIFIER,
  INCOMPLETE_FORM,
  type CollaboratorForm,
} from './collaborator';
import type { SecretHash } from './secretHash';
import { account } from './testAccounts';

const form: CollaboratorForm = {
  nomComplet: ' Marthe Nkounkou ',
  identifiant: '  Marthe.N ',
  pin: '004217',
  motDePasse: 'secret',
  telephone: ' +242 06 123 45 67 ',
  role: 'gestionnaire',
  nomWifi: 'Wi-Fi Équipe',
};
const rows = [account('Pasteur', { role: 'proprietaire' }), account('paul')];

describe('collaboratorFormRefusal', () => {
  it.each([
    ['an empty full name', { nomComplet: '   ' }, 'nomComplet'],
    ['an empty identifier', { identifiant: ' ' }, 'identifiant'],
    ['a PIN of five digits', { pin: '12345' }, 'pin'],
    ['a PIN with a letter', { pin: '12345a' }, 'pin'],
    ['a password of five characters', { motDePasse: 'abcde' }, 'motDePasse'],
    ['a password of five blanks', { motDePasse: '     ' }, 'motDePasse'],
    ['several gaps: the first in the form', { nomComplet: '', motDePasse: '' }, 'nomComplet'],
  ] as [string, Partial<CollaboratorForm>, string][])('refuses %s', (_n, over, champ) => {
    expect(collaboratorFormRefusal({ ...form, ...over }, rows)).toEqual({
      message: INCOMPLETE_FORM,
      champ,
    });
  });

  it.each([
    ['six blanks as password', { motDePasse: '      ' }],
    ['a password of six UTF-16 units with accents', { motDePasse: 'éàèùç!' }],
  ] as [string, Partial<CollaboratorForm>][])('accepts %s', (_n, over) => {
    expect(collaboratorFormRefusal({ ...form, ...over }, rows)).toBeNull();
  });

  it.each(['PAUL', ' Paul ', 'pasteur', 'PASTEUR'])(
    'refuses %s, an identifier held with another case',
    (identifiant) => {
      expect(collaboratorFormRefusal({ ...form, identifiant }, rows)).toEqual({
        message: DUPLICATE_IDENTIFIER,
        champ: 'identifiant',
      });
    },
  );

  it('sees identifiers of damaged rows too', () => {
    expect(
      collaboratorFormRefusal({ ...form, identifiant: 'Ancien' }, [
        { identifiant: 'ancien' },
        null,
      ]),
    ).toEqual({ message: DUPLICATE_IDENTIFIER, champ: 'identifiant' });
  });
});

describe('collaboratorAccount', () => {
  it('stores the identifier trimmed in lower case and the secrets only as hashes', () => {
    const pinHash = 'a'.repeat(64) as SecretHash;
    const motDePasseHash = 'b'.repeat(64) as SecretHash;
    const created = collaboratorAccount(
      form,
      { sel: '0f'.repeat(16), pinHash, motDePasseHash },
      'uuid-1',
      '2026-12-14T09:30:00.000Z',
    );
    expect(created).toEqual({
      id: 'uuid-1',
      identifiant: 'marthe.n',
      nom_affiche: 'marthe.n',
      nom_complet: 'Marthe Nkounkou',
      role: 'gestionnaire',
      sel_hex: '0f'.repeat(16),
      pin_hash_hex: pinHash,
      mot_de_passe_hash_hex: motDePasseHash,
      actif: true,
      premier_acces: true,
      telephone_whatsapp: '+242 06 123 45 67',
      cree_le: '2026-12-14T09:30:00.000Z',
    });
    expect(JSON.stringify(created)).not.toContain('004217');
    expect(JSON.stringify(created)).not.toContain('secret');
  });

  it.each([
    ['gestionnaire', 'gestionnaire'],
    ['operateur', 'operateur'],
    ['lecteur', 'lecteur'],
    ['proprietaire', 'operateur'],
    ['admin', 'operateur'],
  ])('gives the role %s as %s', (typed, role) => {
    expect(collaboratorRole(typed)).toBe(role);
  });
});
