import { describe, expect, it } from 'vitest';
import { accountRowTexts, accountsInTableOrder, rowActions } from './teamTable';
import { account } from './testAccounts';

const owner = account('Pasteur', { role: 'proprietaire', nom_complet: 'Jean Mabiala' });
const zoe = account('zoé', { role: 'gestionnaire', premier_acces: false });
const eli = account('éli', { role: 'operateur', premier_acces: true, actif: false });
const abel = account('abel', { role: 'inconnu', premier_acces: true });

describe('accounts table', () => {
  it('puts the owner first, then the identifiers in French order', () => {
    expect(accountsInTableOrder([zoe, eli, owner, abel]).map((a) => a.identifiant)).toEqual([
      'Pasteur',
      'abel',
      'éli',
      'zoé',
    ]);
  });

  it.each([
    ['owner', owner, ['Pasteur', 'Jean Mabiala', 'Propriétaire', '—', 'Actif'], 'maitre'],
    [
      'personalised manager',
      zoe,
      ['zoé', 'zoé', 'Gestionnaire', 'Personnalisé', 'Actif'],
      'revoquer-ou-inviter',
    ],
    [
      'revoked operator',
      eli,
      ['éli', 'éli', 'Opérateur', 'À personnaliser', 'Révoqué'],
      'reactiver',
    ],
    [
      'unknown role',
      abel,
      ['abel', 'abel', 'Lecteur', 'À personnaliser', 'Actif'],
      'revoquer-ou-inviter',
    ],
  ] as const)('row of the %s', (_n, a, texts, actions) => {
    expect(accountRowTexts(a)).toEqual(texts);
    expect(rowActions(a)).toBe(actions);
  });
});
