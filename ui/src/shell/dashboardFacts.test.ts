import { describe, expect, it } from 'vitest';
import { rolePermissions } from '../access/roles';
import { readChurchSettings } from './churchSettings';
import {
  canLoadSamples,
  dashboardFacts,
  samplesLoadedMessage,
  totalRecords,
} from './dashboardFacts';

describe('canLoadSamples', () => {
  it.each([
    [0, false, 'proprietaire', true],
    [0, false, 'operateur', true],
    [0, false, 'lecteur', false],
    [0, true, 'proprietaire', false],
    [1, false, 'proprietaire', false],
  ])('%i records, secondary %s, %s → %s', (total, secondaire, role, shown) => {
    expect(canLoadSamples(total, secondaire, rolePermissions(role))).toBe(shown);
  });
});

describe('dashboardFacts', () => {
  it('names the country, the currency and the session', () => {
    const settings = readChurchSettings({ paysCode: 'CD', devise: 'CDF' });
    expect(
      dashboardFacts(settings, {
        identifiant: 'pasteur',
        nom_complet: 'Jean Mabiala',
        role: 'proprietaire',
      }),
    ).toEqual(['République démocratique du Congo', 'CDF', 'Session : Jean Mabiala (Propriétaire)']);
    expect(
      dashboardFacts(readChurchSettings({ paysCode: '??' }), {
        identifiant: 'aide',
        nom_complet: '',
        role: 'x',
      })[2],
    ).toBe('Session : aide (Lecteur)');
  });

  it('adds the counts', () => {
    expect(totalRecords({ module1: 3, module2: 0, module5: 4 })).toBe(7);
    expect(totalRecords({})).toBe(0);
  });
});

describe('samplesLoadedMessage', () => {
  it.each([
    [15, '15 exemples ajoutés — marqués EXEMPLE dans les listes.'],
    [1, '1 exemple ajouté — marqué EXEMPLE dans les listes.'],
    [0, "Les exemples sont déjà présents\u00A0: rien n'a été ajouté."],
  ])('after %i samples', (n, text) => {
    expect(samplesLoadedMessage(n)).toBe(text);
  });
});
