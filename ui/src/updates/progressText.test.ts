import { describe, expect, it } from 'vitest';
import { barWidth, progressFigures } from './progressText';

describe('installation progress text', () => {
  it('shows the percentage, then the megabytes once data arrived', () => {
    expect(progressFigures(20, 0, 0)).toBe('20\u00a0%');
    expect(progressFigures(42.4, 1.5, 3.25)).toBe('42\u00a0% (1,50\u00a0Mo / 3,25\u00a0Mo)');
    expect(progressFigures(60, 1.5, 0)).toBe('60\u00a0% (1,50\u00a0Mo)');
  });

  it('keeps the bar at least 2 % wide and at most full', () => {
    expect([0, 1, 2, 50, 100, 120].map(barWidth)).toEqual([
      '2%',
      '2%',
      '2%',
      '50%',
      '100%',
      '100%',
    ]);
  });
});
