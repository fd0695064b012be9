import { describe, expect, it } from 'vitest';
import { isAmountField } from './amountField';

describe('isAmountField', () => {
  it.each([
    ['montant_mvt', 'montant', true],
    ['quantite_stock', 'montant', true],
    ['reste_a_payer', 'calcule', true],
    ['valeur_stock', 'calcule', true],
    ['Prix_Unitaire', 'entier', true],
    ['montant_total', 'decimal', true],
    ['quantite_stock', 'entier', false],
    ['taux_remise', 'decimal', false],
    ['duree_loyer', 'entier', false],
    ['montant_pct', 'calcule', false],
    ['effectif_presents', 'entier', false],
    ['taille_foyer', 'entier', false],
    ['montant_attendu', 'texte', false],
    ['prix', 'select', false],
  ])('%s (%s) → %s', (key, type, expected) => {
    expect(isAmountField(key, type)).toBe(expected);
  });
});
