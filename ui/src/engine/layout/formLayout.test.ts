import { describe, expect, it } from 'vitest';
import { catalogue } from '../../modules/catalogue';
import { field } from '../../modules/fields';
import { fieldContainerProps, formLayout } from './formLayout';

/** Rows of "key share" per module, as the five registers' forms must look on wide screens. */
const DESKTOP_ROWS: Record<string, string[][]> = {
  module1: [
    ['code_fidele 20', 'nom_complet 40', 'telephone 20', 'cellule_quartier 20'],
    ['departement 38', 'date_adhesion 25', 'taille_foyer 12', 'montant_attendu 25'],
    ['montant_verse 34', 'reste_a_payer 33', 'statut 33'],
    ['observations 100'],
  ],
  module2: [
    ['code_culte 20', 'date_culte 20', 'type_culte 20', 'theme_predicateur 40'],
    ['code_fidele 50', 'effectif_presents 25', 'nouveaux_visiteurs 25'],
    ['montant_total 50', 'statut 50'],
    ['observations 100'],
  ],
  module3: [
    ['reference_recu 22', 'date_versement 22', 'code_fidele 22', 'nature_don 34'],
    ['mode_paiement 34', 'montant_attendu 33', 'montant_verse 33'],
    ['reste_a_payer 50', 'statut 50'],
    ['observations 100'],
  ],
  module4: [
    ['reference_bien 22', 'date_achat 22', 'code_fidele 22', 'categorie_bien 34'],
    ['designation_bien 57', 'quantite_stock 14', 'prix_unitaire 29'],
    ['valeur_stock 50', 'statut 50'],
    ['observations 100'],
  ],
  module5: [
    ['reference_mvt 25', 'date_mvt 25', 'code_fidele 25', 'type_mouvement 25'],
    ['rubrique_caisse 33', 'designation 45', 'mode_paiement 22'],
    ['montant_mvt 50', 'statut 50'],
    ['observations 100'],
  ],
};

/** The fields that share a phone row two by two; every other field is full width. */
const HALF_WIDTH: Record<string, string[]> = {
  module1: ['telephone', 'cellule_quartier'],
  module2: ['code_culte', 'date_culte'],
  module3: ['reference_recu', 'date_versement'],
  module4: ['reference_bien', 'date_achat'],
  module5: ['reference_mvt', 'date_mvt', 'mode_paiement', 'montant_mvt'],
};

/** Amount fields, whose labels end with the currency. */
const AMOUNTS: Record<string, string[]> = {
  module1: ['montant_attendu', 'montant_verse', 'reste_a_payer'],
  module2: ['montant_total'],
  module3: ['montant_attendu', 'montant_verse', 'reste_a_payer'],
  module4: ['prix_unitaire', 'valeur_stock'],
  module5: ['montant_mvt'],
};

describe('the five registers’ forms', () => {
  it('cover the whole catalogue', () => {
    expect(catalogue.map((m) => m.id)).toEqual(Object.keys(DESKTOP_ROWS));
  });

  describe.each(catalogue.map((m) => [m.id, m] as const))('%s', (id, module) => {
    const layout = formLayout(module.champs);

    it('has the expected rows and shares on wide screens', () => {
      const rows: string[][] = [];
      for (const { cle, desktop } of layout) {
        (rows[desktop.ligneIndex] ??= []).push(`${cle} ${desktop.pourcentage}`);
      }
      expect(rows).toEqual(DESKTOP_ROWS[id]);
    });

    it('has the expected phone classes', () => {
      expect(layout.map((l) => [l.cle, l.phone])).toEqual(
        module.champs.map((f) => [f.cle, HALF_WIDTH[id].includes(f.cle) ? 'half' : 'full']),
      );
    });

    it('labels every field by its libelle, amounts with the currency', () => {
      expect(layout.map((l) => l.label.label)).toEqual(
        module.champs.map((f) => {
          if (f.cle === 'date_versement') return 'Date versement';
          return AMOUNTS[id].includes(f.cle) ? `${f.libelle} (FCFA)` : f.libelle;
        }),
      );
    });
  });

  it('shows the church’s currency on amount labels', () => {
    const [module1] = catalogue;
    expect(formLayout(module1.champs, 'CDF')[7].label.label).toBe('Engagement projet (CDF)');
  });
});

describe('fieldContainerProps', () => {
  it('carries the share, profile, row and phone class', () => {
    const [, layout] = formLayout([
      field('nom_complet', 'Nom et prénom', 'texte', true, false),
      field('telephone', 'Téléphone', 'texte', true, true),
    ]);
    expect(fieldContainerProps(layout)).toEqual({
      'data-ratio-pct': '33',
      'data-profil-largeur': 'modere',
      'data-ligne-form': '0',
      'data-mob-col': 'full',
      style: { '--orvane-ratio': '33%' },
    });
  });

  it('places a field without a computed layout at a quarter of row 0, full on phones', () => {
    expect(fieldContainerProps()).toEqual({
      'data-ratio-pct': '25',
      'data-profil-largeur': 'modere',
      'data-ligne-form': '0',
      'data-mob-col': 'full',
      style: { '--orvane-ratio': '25%' },
    });
  });
});
