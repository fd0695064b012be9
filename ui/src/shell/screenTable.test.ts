import { describe, expect, it } from 'vitest';
import { rolePermissions } from '../access/roles';
import type { ScreenKey } from './navigation';
import { bottomBarShown, entryVisible, navigationAllowed } from './screenTable';

describe('navigationAllowed', () => {
  const guarded: ScreenKey[] = ['equipe', 'journal', 'parametres'];
  it.each([
    ['proprietaire', false, [true, true, true]],
    ['proprietaire', true, [false, false, false]],
    ['gestionnaire', false, [false, true, false]],
    ['operateur', false, [false, false, false]],
    ['lecteur', false, [false, false, false]],
  ] as [string, boolean, boolean[]][])('%s, secondary %s', (role, secondaire, allowed) => {
    expect(guarded.map((e) => navigationAllowed(e, rolePermissions(role), secondaire))).toEqual(
      allowed,
    );
  });

  it('always lets a reader reach the open screens', () => {
    for (const e of [
      'accueil',
      'module',
      'formation',
      'aide',
      'apropos',
      'mises_a_jour',
    ] as ScreenKey[]) {
      expect(navigationAllowed(e, rolePermissions('lecteur'), true)).toBe(true);
    }
  });

  it('hides the updates entry on a secondary device only', () => {
    expect(entryVisible('mises_a_jour', rolePermissions('lecteur'), false)).toBe(true);
    expect(entryVisible('mises_a_jour', rolePermissions('proprietaire'), true)).toBe(false);
  });
});

describe('bottomBarShown', () => {
  it.each([
    ['accueil', 'liste', false, true],
    ['module', 'liste', false, true],
    ['module', 'formulaire', false, false],
    ['module', 'fiche', false, false],
    ['accueil', 'liste', true, false],
    ['parametres', 'liste', false, false],
  ] as [ScreenKey, 'liste' | 'formulaire' | 'fiche', boolean, boolean][])(
    '%s / %s / keyboard %s → %s',
    (ecran, vue, clavier, shown) => {
      expect(bottomBarShown(ecran, vue, clavier)).toBe(shown);
    },
  );
});
