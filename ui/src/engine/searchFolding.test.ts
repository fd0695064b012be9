import { describe, expect, it } from 'vitest';
import { foldForSearch } from './searchFolding';

describe('foldForSearch', () => {
  it.each([
    ['Sœur Ruth', 'soeur ruth'],
    ['SŒUR', 'soeur'],
    ['Cæcilia', 'caecilia'],
    ['Église Béthel', 'eglise bethel'],
    ['ﬁdèle', 'fidele'],
    ['d’accord', "d'accord"],
    ['Poto‑Poto', 'poto-poto'],
    ['1\u00A0500  FCFA', '1 500 fcfa'],
    ['  Straße ', 'strasse'],
  ])('%j folds to %j', (text, expected) => {
    expect(foldForSearch(text)).toBe(expected);
  });

  it('finds the stored spelling from the typed one, and the other way round', () => {
    expect(foldForSearch('Sœur Émilie Nkounkou').includes(foldForSearch('soeur emilie'))).toBe(
      true,
    );
    expect(foldForSearch('Soeur Emilie').includes(foldForSearch('sœur'))).toBe(true);
  });
});
