import { describe, expect, it } from 'vitest';
import { amountInWords, numberInWords } from './numberWords';

describe('numberInWords', () => {
  it.each([
    [0, 'zéro'],
    [1, 'un'],
    [16, 'seize'],
    [17, 'dix-sept'],
    [20, 'vingt'],
    [21, 'vingt et un'],
    [22, 'vingt-deux'],
    [32, 'trente-deux'],
    [61, 'soixante et un'],
    [70, 'soixante-dix'],
    [71, 'soixante et onze'],
    [72, 'soixante-douze'],
    [79, 'soixante-dix-neuf'],
    [80, 'quatre-vingts'],
    [81, 'quatre-vingt-un'],
    [89, 'quatre-vingt-neuf'],
    [90, 'quatre-vingt-dix'],
    [91, 'quatre-vingt-onze'],
    [97, 'quatre-vingt-dix-sept'],
    [100, 'cent'],
    [101, 'cent un'],
    [200, 'deux cents'],
    [201, 'deux cent un'],
    [280, 'deux cent quatre-vingts'],
    [999, 'neuf cent quatre-vingt-dix-neuf'],
    [1000, 'mille'],
    [1001, 'mille un'],
    [2000, 'deux mille'],
    [80_000, 'quatre-vingt mille'],
    [200_000, 'deux cent mille'],
    [280_000, 'deux cent quatre-vingt mille'],
    [193_500, 'cent quatre-vingt-treize mille cinq cents'],
    [1_000_000, 'un million'],
    [2_500_000, 'deux millions cinq cent mille'],
    [80_000_000, 'quatre-vingts millions'],
    [200_000_000, 'deux cents millions'],
    [1_000_000_001, 'un milliard un'],
    [2_000_000_000, 'deux milliards'],
    [
      999_999_999_999,
      'neuf cent quatre-vingt-dix-neuf milliards neuf cent quatre-vingt-dix-neuf millions neuf cent quatre-vingt-dix-neuf mille neuf cent quatre-vingt-dix-neuf',
    ],
    [1_000_000_000_000, 'mille milliards'],
    [2_500_000_000_000, 'deux mille cinq cents milliards'],
    [80_000_000_000_000, 'quatre-vingt mille milliards'],
    [1_000_000_000_000_000, 'un million de milliards'],
    [1_001_000_000_000_000, 'un million mille milliards'],
    [-2, 'moins deux'],
    [12.9, 'douze'],
    [Number.NaN, 'zéro'],
  ])('%d → %s', (n, words) => {
    expect(numberInWords(n)).toBe(words);
  });
});

describe('amountInWords', () => {
  it.each([
    [45000, undefined, 'Quarante-cinq mille francs CFA'],
    [193500, undefined, 'Cent quatre-vingt-treize mille cinq cents francs CFA'],
    [1, undefined, 'Un franc CFA'],
    [0, undefined, 'Zéro franc CFA'],
    [0.6, undefined, 'Un franc CFA'],
    [-1, undefined, 'Moins un franc CFA'],
    [-2, undefined, 'Moins deux francs CFA'],
    [2.5, 'XOF', 'Trois francs CFA'],
    [2, 'cdf', 'Deux francs congolais'],
    [1, ' eur ', 'Un euro'],
    [80, '€', 'Quatre-vingts euros'],
    [21, 'USD', 'Vingt et un dollars américains'],
    [1, '$', 'Un dollar américain'],
    [5, '', 'Cinq francs CFA'],
    [5, 'constructor', 'Cinq francs CFA'],
    ['abc', undefined, 'Zéro franc CFA'],
  ])('%j %j → %s', (amount, currency, expected) => {
    expect(amountInWords(amount, currency)).toBe(expected);
  });
});
