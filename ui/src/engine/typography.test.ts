import { describe, expect, it } from 'vitest';
import { frenchSpacing, guillemets } from './typography';

describe('frenchSpacing', () => {
  it.each([
    ['Note obtenue : 12/20.', 'Note obtenue\u00A0: 12/20.'],
    ['débloqués !', 'débloqués\u00A0!'],
    ['Pourquoi ? Parce que ; voilà', 'Pourquoi\u00A0? Parce que\u00A0; voilà'],
    ['le module « Caisse »', 'le module «\u00A0Caisse\u00A0»'],
    ['Travail 100 % hors ligne', 'Travail 100\u00A0% hors ligne'],
    ['https://wa.me/242 à 12:30', 'https://wa.me/242 à 12:30'],
    ['déjà\u00A0: fait', 'déjà\u00A0: fait'],
  ])('spaces %j', (text, expected) => {
    expect(frenchSpacing(text)).toBe(expected);
  });

  it('leaves guillemets as they are', () => {
    expect(frenchSpacing(guillemets('Fiche vierge'))).toBe(guillemets('Fiche vierge'));
  });
});
