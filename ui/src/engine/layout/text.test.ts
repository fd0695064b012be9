import { describe, expect, it } from 'vitest';
import { capitalise, estimateWidthEm, hasWord, trimConnectors } from './text';

describe('capitalise', () => {
  it.each([
    ['  état matériel ', 'État matériel'],
    ['nom', 'Nom'],
    ['', ''],
    ['   ', ''],
    ['Déjà', 'Déjà'],
  ])('%j → %j', (input, expected) => {
    expect(capitalise(input)).toBe(expected);
  });
});

describe('trimConnectors', () => {
  it.each([
    ['Cellule / Quartier', 'Cellule / Quartier'],
    ['Montant / ', 'Montant'],
    ['Montant  & - , ', 'Montant'],
    ['Suite...', 'Suite'],
    ['Suite …', 'Suite'],
    ['Réf.', 'Réf.'],
    ['Nom de', 'Nom'],
    ['Nom de la', 'Nom de'],
    ['Date d’', 'Date'],
    ["Date d'", 'Date'],
    ["Copie l'", 'Copie'],
    ['Frais ET', 'Frais'],
    ['Remise À', 'Remise'],
    ['Envoi pour :', 'Envoi'],
    ['Chef avec /', 'Chef'],
    ['Cadeau', 'Cadeau'],
    ['Bateau', 'Bateau'],
    ['de', 'de'],
    ['Nom  de   famille', 'Nom de famille'],
    ['', ''],
  ])('%j → %j', (input, expected) => {
    expect(trimConnectors(input)).toBe(expected);
  });
});

describe('estimateWidthEm', () => {
  it.each([
    ['', 0],
    ['M', 0.9],
    ['I', 0.66],
    ['É', 0.66],
    ['m', 0.76],
    ['i', 0.31],
    [' ', 0.31],
    ['’', 0.31],
    ['-', 0.41],
    ['é', 0.54],
    ['*', 0.54],
    ['Code fidèle *', 6.09],
    ['Ministère / Groupe *', 9.61],
    ['Valeur totale (FCFA)', 9.63],
    ['Montant (FCFA) *', 8.3],
  ])('%j → %f em', (input, expected) => {
    expect(estimateWidthEm(input)).toBe(expected);
  });
});

describe('hasWord', () => {
  it.each([
    ['Âge du fidèle', 'âge', true],
    ["Tranche d'âge", 'âge', true],
    ['Engagement', 'age', false],
    ['distance_km', 'km', false],
    ['Distance (km)', 'km', true],
  ])('%j has %j: %s', (text, word, expected) => {
    expect(hasWord(text, word)).toBe(expected);
  });
});
