import { describe, expect, it } from 'vitest';
import { currencyLabel, withCurrencySuffix } from './currency';

describe('currencyLabel', () => {
  it.each([
    [undefined, 'FCFA'],
    [null, 'FCFA'],
    ['', 'FCFA'],
    ['  ', 'FCFA'],
    [' CDF ', 'CDF'],
  ])('%j → %j', (input, expected) => {
    expect(currencyLabel(input)).toBe(expected);
  });
});

describe('withCurrencySuffix', () => {
  it.each([
    ['Montant', true, 'FCFA', 'Montant (FCFA)'],
    ['Montant', true, 'CDF', 'Montant (CDF)'],
    ['Montant (FCFA)', true, 'FCFA', 'Montant (FCFA)'],
    ['Montant (F CFA)', true, 'CDF', 'Montant (CDF)'],
    ['Prix (xaf) /', true, 'FCFA', 'Prix (FCFA)'],
    ['Prix (USD) unitaire', false, 'FCFA', 'Prix unitaire'],
    ['Loyer (CDF par mois)', true, 'CDF', 'Loyer (CDF)'],
    ['Loyer (par mois)', true, 'CDF', 'Loyer (par mois) (CDF)'],
    ['Total (€ hors taxes)', true, '€', 'Total (€)'],
    ['Quantité', false, 'FCFA', 'Quantité'],
    ['Frais de', true, 'F.CFA', 'Frais (F.CFA)'],
  ])('%j, amount %s, %s → %j', (label, isAmount, currency, expected) => {
    expect(withCurrencySuffix(label, isAmount, currency)).toBe(expected);
  });
});
