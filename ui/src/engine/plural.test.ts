import { describe, expect, it } from 'vitest';
import { countText } from './plural';

describe('countText', () => {
  it.each([
    [0, '0 élément supprimé'],
    [1, '1 élément supprimé'],
    [2, '2 éléments supprimés'],
    [250, '250 éléments supprimés'],
  ])('%i agrees', (n, expected) => {
    expect(countText(n, 'élément supprimé', 'éléments supprimés')).toBe(expected);
  });
});
