import { describe, expect, it } from 'vitest';
import {
  accountToCheck,
  initialIdentifier,
  offeredAccounts,
  pinStatusLine,
  pressKey,
  type KeypadKey,
} from './lockCheck';
import { account } from './testAccounts';

const owner = account('Pasteur', { role: 'proprietaire' });
const zoe = account('zoé', { role: 'operateur' });
const eli = account('élise', { role: 'gestionnaire' });
const revoked = account('bruno', { actif: false });

describe('offeredAccounts', () => {
  it('puts the owner first, then active accounts in French order', () => {
    expect(offeredAccounts([zoe, revoked, eli, owner]).map((a) => a.identifiant)).toEqual([
      'Pasteur',
      'élise',
      'zoé',
    ]);
  });

  it('starts on the first offered account, or on the first account when none is active', () => {
    expect(initialIdentifier([zoe, owner])).toBe('Pasteur');
    expect(initialIdentifier([revoked])).toBe('bruno');
    expect(initialIdentifier([])).toBe('');
  });
});

describe('accountToCheck', () => {
  const all = [owner, zoe, revoked];
  it.each([
    ['', '123456', 'Sélectionnez ou saisissez votre identifiant.'],
    ['  ', '12', 'Sélectionnez ou saisissez votre identifiant.'],
    ['pasteur', '12345', 'Saisissez votre code PIN personnel à 6 chiffres.'],
    ['inconnu', '12345', 'Saisissez votre code PIN personnel à 6 chiffres.'],
    ['inconnu', '123456', 'Identifiant introuvable sur cet appareil.'],
    ['Bruno', '123456', 'Ce compte a été révoqué par le Propriétaire.'],
  ])('%o with %o → %s', (identifiant, pin, erreur) => {
    expect(accountToCheck(all, identifiant, pin)).toEqual({ erreur });
  });

  it('finds an identifier stored with capitals when typed in lower case', () => {
    expect(accountToCheck(all, ' pasteur ', '000000')).toEqual({ compte: owner });
  });
});

describe('pinStatusLine', () => {
  it.each([
    [true, true, 6, 'Vérification sécurisée…'],
    [false, true, 0, 'Code PIN erroné — saisissez vos 6 chiffres'],
    [false, false, 0, 'Saisissez vos 6 chiffres'],
    [false, false, 3, 'Saisie en cours : 3 / 6 chiffres'],
    [false, false, 6, '6 / 6 chiffres saisis — prêt à déverrouiller'],
  ])('busy %s, error %s, %i digits', (busy, error, digits, line) => {
    expect(pinStatusLine(busy, error, digits)).toBe(line);
  });
});

describe('pressKey', () => {
  it.each([
    ['', '1', '1'],
    ['12345', '0', '123450'],
    ['123456', '7', '123456'],
    ['123', 'Effacer', '12'],
    ['', 'Effacer', ''],
  ] as [string, KeypadKey, string][])('%o + %s → %o', (pin, key, next) => {
    expect(pressKey(pin, key)).toBe(next);
  });
});
