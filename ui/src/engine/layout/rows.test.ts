import { describe, expect, it } from 'vitest';
import { groupRows, rebalanceRows, rowShares } from './rows';

/** Rows of weights, as the walk and the rebalancing leave them. */
function rowsOf(weights: number[]): number[][] {
  return rebalanceRows(groupRows(weights), weights).map((row) => row.map((i) => weights[i]));
}

describe('groupRows', () => {
  it.each([
    ['fills rows up to a sum of 100', [40, 30, 30, 20], [[0, 1, 2], [3]]],
    ['puts at most four fields in a row', [20, 20, 20, 10, 10], [[0, 1, 2, 3], [4]]],
    ['gives a full-width field its own row', [20, 100, 20], [[0], [1], [2]]],
    ['starts with a full-width field', [100, 20], [[0], [1]]],
    ['has no row without fields', [], []],
  ])('%s', (_case, weights, rows) => {
    expect(groupRows(weights)).toEqual(rows);
  });
});

describe('rebalanceRows', () => {
  it.each([
    ['a lone narrow field joins a row with room', [40, 40, 30, 100], [[40, 40, 30], [100]]],
    ['up to a sum of 115', [40, 30, 30, 10], [[40, 30, 30, 10]]],
    [
      'not beyond a sum of 115',
      [40, 40, 20, 30],
      [
        [40, 40],
        [20, 30],
      ],
    ],
    [
      'a lone field after a full row of four takes its last field',
      [20, 10, 10, 20, 20, 100],
      [[20, 10, 10], [20, 20], [100]],
    ],
    ['a lone field wider than 30 stays alone', [40, 30, 30, 40], [[40, 30, 30], [40]]],
    ['a lone field after a full-width row stays alone', [100, 20], [[100], [20]]],
  ])('%s', (_case, weights, rows) => {
    expect(rowsOf(weights)).toEqual(rows);
  });
});

describe('rebalanceRows on rows built by hand', () => {
  it('examines the same position again after a merge', () => {
    const weights = [40, 40, 20, 10];
    expect(rebalanceRows([[0, 1], [2], [3]], weights)).toEqual([[0, 1, 2, 3]]);
  });
});

describe('rowShares', () => {
  it.each([
    ['a single field', [20], [100]],
    ['weights summing to 100', [20, 40, 20, 20], [20, 40, 20, 20]],
    ['the largest fraction, then the larger weight', [30, 20, 10, 20], [38, 25, 12, 25]],
    ['equal fractions go to the earlier field', [20, 20, 20], [34, 33, 33]],
    ['the largest fraction first', [40, 10, 20], [57, 14, 29]],
    ['fractions before weights', [30, 40, 20], [33, 45, 22]],
    ['weights summing to 0', [0, 0, 0], [34, 33, 33]],
    ['shares of at least 10', [40, 40, 20, 10], [36, 36, 18, 10]],
    ['weights summing to 100 as they are, even below 10', [5, 5, 90], [5, 5, 90]],
    ['excess taken from the largest shares in turns', [2, 40, 48], [10, 41, 49]],
    ['at most four passes over the row', [1, 1, 1, 96], [10, 10, 10, 92]],
    ['no fields', [], []],
  ])('%s', (_case, weights, shares) => {
    expect(rowShares(weights)).toEqual(shares);
  });

  it('gives missing points in turns when there are more than fields', () => {
    // 1 × 100 / 3 = 33.3: every share is floored, then the missing point goes round.
    expect(rowShares([1, 1, 1])).toEqual([34, 33, 33]);
  });
});
