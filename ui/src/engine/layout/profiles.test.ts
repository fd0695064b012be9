import { describe, expect, it } from 'vitest';
import { field } from '../../modules/fields';
import type { FieldType } from '../../modules/types';
import { desktopProfile } from './profiles';

const f = (cle: string, type: FieldType, libelle = 'Libellé', court = false, options?: string[]) =>
  field(cle, libelle, type, true, court, options ? { options } : {});

describe('desktopProfile', () => {
  it.each([
    // 1. Text areas and long-note keys take the whole width.
    ['a text area', f('resume', 'textarea'), 'pleine_largeur'],
    ['an observations key', f('observations_medecin', 'texte'), 'pleine_largeur'],
    ['a Remarques key in capitals', f('REMARQUES', 'texte'), 'pleine_largeur'],
    // 2. Whole keys and "age" words are compact.
    ['a known small-number key', f('taille_foyer', 'entier'), 'compact'],
    ['a count key', f('nb_enfants_2', 'texte'), 'compact'],
    ['a key that only starts like a count', f('nbre_enfants', 'texte', 'Enfants'), 'genereux'],
    ['a label with the word âge', f('tranche', 'select', "Tranche d'âge"), 'compact'],
    ['a label containing "age" inside a word', f('engagement', 'texte', 'Engagement'), 'genereux'],
    ['code_postal before the code rule', f('code_postal', 'texte'), 'compact'],
    // 3. Plain numbers are compact; money, years and measures are not.
    ['an integer', f('effectif_total', 'entier'), 'compact'],
    ['an integer amount', f('prix_vente', 'entier'), 'genereux'],
    ['a decimal surface', f('surface_m2', 'decimal'), 'modere'],
    // 4. Dates, amounts, computed values and statuses.
    ['a date', f('echeance', 'date'), 'modere'],
    ['an amount', f('montant_verse', 'montant'), 'modere'],
    ['a computed value', f('valeur_stock', 'calcule'), 'modere'],
    ['a status', f('statut', 'statut'), 'modere'],
    // 5. Identifiers and references.
    ['a code key', f('code_fidele', 'texte'), 'modere'],
    ['a bare "ref" key', f('ref', 'texte'), 'modere'],
    ['a key only starting with "num"', f('numerotation_page', 'texte'), 'modere'],
    ['a reference', f('donateur', 'reference'), 'modere'],
    // 6. Drop-downs.
    [
      'a select with a long option',
      f('nature_don', 'select', 'L', true, ['x'.repeat(25)]),
      'genereux',
    ],
    [
      'a select with short options',
      f('mode_paiement', 'select', 'L', true, ['x'.repeat(24)]),
      'modere',
    ],
    ['a place select', f('departement', 'select', 'L', true, ['Diaconat']), 'genereux'],
    ['a select without options', f('genre', 'select'), 'modere'],
    // 7. Names, subjects and similar wide texts.
    ['a full name', f('nom_complet', 'texte', 'Nom', true), 'etendu'],
    ['a theme', f('theme_predicateur', 'texte'), 'etendu'],
    ['a label "Nom complet"', f('identite', 'texte', 'Nom complet du témoin'), 'etendu'],
    // 8. Places and organisations.
    ['an address key', f('adresse_postale', 'texte'), 'genereux'],
    [
      'a label with the word adresse',
      f('domicile', 'texte', 'Adresse du domicile', true),
      'genereux',
    ],
    // 9. Short places, contacts and categories.
    ['a quarter', f('cellule_quartier', 'texte'), 'modere'],
    ['a telephone', f('telephone', 'texte'), 'modere'],
    ['a label with the word Ville', f('residence', 'texte', 'Ville de résidence'), 'modere'],
    // 10. and 11. The court flag decides the rest.
    ['a short text', f('surnom', 'texte', 'Surnom', true), 'modere'],
    ['a long text', f('surnom', 'texte', 'Surnom', false), 'genereux'],
  ])('%s', (_case, field, profile) => {
    expect(desktopProfile(field)).toBe(profile);
  });
});
