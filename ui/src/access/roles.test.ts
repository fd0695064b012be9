import { describe, expect, it } from 'vitest';
import { roleLabel, rolePermissions } from './roles';

describe('rolePermissions', () => {
  // [role, écrire, supprimer, équipe, paramètres, audit]
  const table: [unknown, boolean, boolean, boolean, boolean, boolean][] = [
    ['proprietaire', true, true, true, true, true],
    ['gestionnaire', true, true, false, false, true],
    ['operateur', true, false, false, false, false],
    ['lecteur', false, false, false, false, false],
    ['Proprietaire', false, false, false, false, false],
    ['constructor', false, false, false, false, false],
    [undefined, false, false, false, false, false],
  ];
  it.each(table)('%s', (role, ecrire, supprimer, equipe, parametres, audit) => {
    expect(rolePermissions(role)).toEqual({
      peutEcrire: ecrire,
      peutSupprimer: supprimer,
      peutGererEquipe: equipe,
      peutGererParametres: parametres,
      peutVoirAudit: audit,
    });
  });

  it('hands out copies that cannot change the table', () => {
    rolePermissions('operateur').peutSupprimer = true;
    expect(rolePermissions('operateur').peutSupprimer).toBe(false);
  });
});

describe('roleLabel', () => {
  it.each([
    ['proprietaire', 'Propriétaire'],
    ['gestionnaire', 'Gestionnaire'],
    ['operateur', 'Opérateur'],
    ['lecteur', 'Lecteur'],
    ['admin', 'Lecteur'],
    [null, 'Lecteur'],
  ])('%s → %s', (role, label) => expect(roleLabel(role)).toBe(label));
});
