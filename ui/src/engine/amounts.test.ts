import { describe, expect, it } from 'vitest';
import type { FieldDefinition, FieldType } from '../modules/types';
import { catalogue } from '../modules/catalogue';
import {
  formatAmount,
  formatFieldValue,
  formatNumberInput,
  isAmountField,
  parseNumberInput,
  readNumber,
} from './amounts';

describe('formatAmount', () => {
  it.each([
    [1500, undefined, '1\u00A0500\u00A0FCFA'],
    [148500, undefined, '148\u00A0500\u00A0FCFA'],
    [0, undefined, '0\u00A0FCFA'],
    [999, undefined, '999\u00A0FCFA'],
    [1000, undefined, '1\u00A0000\u00A0FCFA'],
    [2.5, undefined, '3\u00A0FCFA'],
    [-2.5, undefined, '-2\u00A0FCFA'],
    [-0.4, undefined, '0\u00A0FCFA'],
    [-2500.5, undefined, '-2\u00A0500\u00A0FCFA'],
    [1234567, 'CDF', '1\u00A0234\u00A0567\u00A0CDF'],
    [12_345_678_901_234, undefined, '12\u00A0345\u00A0678\u00A0901\u00A0234\u00A0FCFA'],
    [1e21, undefined, '1\u00A0000\u00A0000\u00A0000\u00A0000\u00A0000\u00A0000\u00A0000\u00A0FCFA'],
    ['abc', undefined, '0\u00A0FCFA'],
    ['1 500,75', undefined, '1\u00A0501\u00A0FCFA'],
    [null, undefined, '0\u00A0FCFA'],
    [Number.NaN, undefined, '0\u00A0FCFA'],
    [Number.POSITIVE_INFINITY, undefined, '0\u00A0FCFA'],
  ])('%j (%s) gives %j', (value, currency, expected) => {
    expect(formatAmount(value, currency)).toBe(expected);
  });
});

describe('readNumber', () => {
  it.each([
    ['1 500', 1500],
    ['1\u00A0500', 1500],
    ['1\u202F500', 1500],
    ['12,5', 12.5],
    ['-3', -3],
    ['.5', 0.5],
    ['1.500,00', null],
    ['0x10', null],
    ['Infinity', null],
    ['', null],
    ['  ', null],
    ['12a', null],
  ])('%j reads as %s', (text, expected) => {
    expect(readNumber(text)).toBe(expected);
  });
});

describe('isAmountField', () => {
  it.each([
    ['montant_verse', 'montant', true],
    ['taux_interet', 'montant', true],
    ['reste_a_payer', 'calcule', true],
    ['valeur_stock', 'calcule', true],
    ['PRIX_UNITAIRE', 'entier', true],
    ['frais_dossier', 'decimal', true],
    ['nb_participants', 'entier', false],
    ['quantite_stock', 'entier', false],
    ['total_heures', 'calcule', false],
    ['taille_foyer', 'entier', false],
    ['montant_note', 'texte', false],
    ['prix', 'texte', false],
  ])('%s (%s) → %s', (key, type, expected) => {
    expect(isAmountField(key, type)).toBe(expected);
  });

  it('finds in the five modules exactly the "montant" fields, reste_a_payer and valeur_stock', () => {
    for (const module of catalogue) {
      for (const f of module.champs) {
        const expected =
          f.type === 'montant' || f.cle === 'reste_a_payer' || f.cle === 'valeur_stock';
        expect(isAmountField(f.cle, f.type), `${module.id}.${f.cle}`).toBe(expected);
      }
    }
  });
});

function fieldOf(cle: string, type: FieldType, libelle = 'Libellé'): FieldDefinition {
  return { cle, libelle, type, obligatoire: false, court: true };
}

describe('formatFieldValue', () => {
  it.each([
    [fieldOf('montant_verse', 'montant'), '1 500,75', '1\u00A0501\u00A0FCFA'],
    [fieldOf('montant_verse', 'montant'), '', '0\u00A0FCFA'],
    [fieldOf('montant_verse', 'montant'), undefined, '0\u00A0FCFA'],
    [fieldOf('montant_verse', 'montant'), 'n/a', '0\u00A0FCFA'],
    [fieldOf('reste_a_payer', 'calcule'), 2500, '2\u00A0500\u00A0FCFA'],
    [fieldOf('nom_complet', 'texte'), '', '—'],
    [fieldOf('nom_complet', 'texte'), '   ', '—'],
    [fieldOf('nom_complet', 'texte'), null, '—'],
    [fieldOf('nom_complet', 'texte'), '  Awa Diallo ', 'Awa Diallo'],
    [fieldOf('date_culte', 'date'), '20/11/2026', '20/11/2026'],
    [fieldOf('distance_km', 'entier'), 12345.6, '12\u00A0346\u00A0km'],
    [fieldOf('trajet', 'texte', 'Trajet (km)'), '1 200', '1\u00A0200\u00A0km'],
    [fieldOf('kilometrage', 'entier'), 'loin', 'loin'],
    [fieldOf('tarif_km', 'entier'), 1200, '1\u00A0200'],
    [fieldOf('remise_pct', 'decimal'), 12.345, '12,35\u00A0%'],
    [fieldOf('remise', 'decimal', 'Remise (%)'), '7,5', '7,5\u00A0%'],
    [fieldOf('pourcentage_presence', 'entier'), 80, '80\u00A0%'],
    [fieldOf('reduction', 'entier', '% remise'), 15, '15\u00A0%'],
    [fieldOf('montant_pct', 'decimal'), 15, '15'],
    [fieldOf('taille_foyer', 'entier'), 1234.6, '1\u00A0235'],
    [fieldOf('taille_foyer', 'entier'), 'beaucoup', 'beaucoup'],
    [fieldOf('coefficient', 'decimal'), -1234.567, '-1\u00A0234,57'],
    [fieldOf('statut', 'statut'), 'Membre baptisé', 'Membre baptisé'],
  ])('%j with %j gives %j', (field, value, expected) => {
    expect(formatFieldValue(field, value)).toBe(expected);
  });

  it('uses the currency label given', () => {
    expect(formatFieldValue(fieldOf('montant', 'montant'), 1500, 'CDF')).toBe(
      '1\u00A0500\u00A0CDF',
    );
  });
});

describe('formatNumberInput', () => {
  it.each([
    [1500, 'montant', true, '1500'],
    [1500, 'montant', false, '1 500'],
    ['12 34', 'montant', true, '12 34'],
    [-1234567.9, 'entier', false, '-1 234 567'],
    [-0.5, 'entier', false, '0'],
    [1234.56789, 'decimal', false, '1 234,5679'],
    ['abc', 'montant', false, 'abc'],
    ['', 'montant', false, ''],
    [null, 'montant', true, ''],
    [undefined, 'entier', false, ''],
  ] as const)('%j (%s, focused %s) shows %j', (value, type, focused, expected) => {
    expect(formatNumberInput(value, type, focused)).toBe(expected);
  });
});

describe('parseNumberInput', () => {
  it.each([
    ['12a5', false, 125],
    ['1 500', false, 1500],
    ['1\u00A0500', false, 1500],
    ['1 500 000', false, 1_500_000],
    ['1.500', false, 1500],
    ['1.500.000', false, 1_500_000],
    ['1500,50', false, 1501],
    ['1 500,50 FCFA', false, 1501],
    ['1.500,50', false, 1501],
    ['1500,4', false, 1500],
    ['1.50', false, 2],
    ['12,5', false, 13],
    ['1,5', false, 2],
    ['1,500,000', false, 1_500_000],
    ['1500,', false, 1500],
    ['-', false, ''],
    ['', false, ''],
    ['abc', false, ''],
    [',', false, ''],
    ['1-2', false, ''],
    ['-42', false, -42],
    ['-0', false, 0],
    ['1.2.3', false, ''],
    ['12,5', true, 12.5],
    ['1.500', true, 1.5],
    ['1 234,5678', true, 1234.5678],
    ['12,', true, 12],
    ['.', true, ''],
    ['-.', true, ''],
    ['1.2.3', true, ''],
  ])('%j (decimals %s) stores %j', (text, decimals, expected) => {
    expect(parseNumberInput(text, decimals)).toBe(expected);
  });
});
