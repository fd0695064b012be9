import { describe, expect, it } from 'vitest';
import { fitHeaderTitle, isKeyboardOpen, isPhoneLayout, type TitleFit } from './phoneLayout';

describe('isPhoneLayout', () => {
  it.each([
    [390, 844, true, true],
    [639, 900, false, true],
    [640, 900, false, false],
    [800, 450, true, true],
    [800, 450, false, false],
    [920, 500, true, true],
    [921, 500, true, false],
    [900, 501, true, false],
    [1280, 800, false, false],
  ])('%i × %i, coarse %s → %s', (width, height, coarsePointer, phone) => {
    expect(isPhoneLayout({ width, height, coarsePointer })).toBe(phone);
  });
});

describe('fitHeaderTitle', () => {
  it('keeps the full size when the title fits', () => {
    expect(fitHeaderTitle(() => true)).toEqual({ fontSizePx: 16.5, letterSpacingEm: 0 });
  });

  it('lowers the size, then the spacing, then the size to its floor', () => {
    const seen: TitleFit[] = [];
    const last = fitHeaderTitle((fit) => {
      seen.push(fit);
      return false;
    });
    expect(last).toEqual({ fontSizePx: 10, letterSpacingEm: -0.04 });
    expect(seen[1]).toEqual({ fontSizePx: 16.1, letterSpacingEm: 0 });
    const firstSpacing = seen.findIndex((f) => f.letterSpacingEm < 0);
    expect(seen[firstSpacing]).toEqual({ fontSizePx: 11.2, letterSpacingEm: -0.005 });
    expect(seen.length).toBeLessThanOrEqual(61);
  });

  it('stops at the first fitting setting', () => {
    expect(fitHeaderTitle((f) => f.fontSizePx <= 14)).toEqual({
      fontSizePx: 13.7,
      letterSpacingEm: 0,
    });
  });
});

describe('isKeyboardOpen', () => {
  function el(tag: string, type?: string): Element {
    return {
      tagName: tag.toUpperCase(),
      getAttribute: (name: string) => (name === 'type' ? (type ?? null) : null),
    } as unknown as Element;
  }

  it.each([
    ['text input', el('input'), true],
    ['telephone input', el('input', 'tel'), true],
    ['text area', el('textarea'), true],
    ['drop-down', el('select'), true],
    ['check box', el('input', 'checkbox'), false],
    ['slider', el('input', 'range'), false],
    ['file input', el('input', 'file'), false],
    ['button', el('button'), false],
    ['nothing', null, false],
  ])('focus on a %s at 390 px → %s', (_, focused, open) => {
    expect(isKeyboardOpen(390, 844, 844, focused)).toBe(open);
  });

  it('follows the visual viewport below 78 % of the window, on narrow windows only', () => {
    expect(isKeyboardOpen(390, 1000, 779, null)).toBe(true);
    expect(isKeyboardOpen(390, 1000, 780, null)).toBe(false);
    expect(isKeyboardOpen(640, 1000, 400, el('input'))).toBe(false);
  });
});
