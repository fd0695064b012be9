import { describe, expect, it } from 'vitest';
import { SHEET_SIZE, fitZoom, settleZoom, stepZoom, zoomText } from './viewerZoom';

const portrait = { width: SHEET_SIZE.portrait.width, height: 1123 };

describe('viewer zoom', () => {
  it('fits a portrait sheet into a 500 px stage, steps up, and fits again', () => {
    const fitted = settleZoom(1, fitZoom('width', { width: 500, height: 700 }, portrait));
    expect(fitted).toBe(0.6045);
    const up = stepZoom(fitted, 1);
    expect(up).toBe(0.725);
    expect(settleZoom(up, fitZoom('width', { width: 500, height: 700 }, portrait))).toBe(0.6045);
    expect(zoomText(fitted)).toBe('60 %');
  });

  it('fits the whole page by the smaller ratio, never above 1', () => {
    expect(fitZoom('page', { width: 2000, height: 600 }, portrait)).toBe(0.5165);
    expect(fitZoom('width', { width: 3000, height: 3000 }, portrait)).toBe(1);
    expect(fitZoom('page', { width: 100, height: 100 }, portrait)).toBe(0.2137);
    expect(fitZoom('manual', { width: 500, height: 500 }, portrait)).toBeNull();
  });

  it('keeps the zoom between 20 % and 200 %', () => {
    let zoom = 1;
    for (let i = 0; i < 20; i++) zoom = stepZoom(zoom, -1);
    expect(zoom).toBe(0.2);
    for (let i = 0; i < 30; i++) zoom = stepZoom(zoom, 1);
    expect(zoom).toBe(2);
  });

  it.each([
    [0.6045, 0.6085, 0.6045],
    [0.6045, 0.6086, 0.6086],
    [0.5, null, 0.5],
    [0.5, 0.1, 0.2],
  ])('from %f, a computed %s gives %f', (current, computed, expected) => {
    expect(settleZoom(current, computed)).toBe(expected);
  });
});
