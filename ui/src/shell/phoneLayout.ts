export interface WindowShape {
  width: number;
  height: number;
  coarsePointer: boolean;
}

export const PHONE_CLASS = 'orvane-apk-phone';
export const KEYBOARD_CLASS = 'orvane-kb-open';

/** A phone: narrow, or a touch screen held sideways. */
export function isPhoneLayout({ width, height, coarsePointer }: WindowShape): boolean {
  return width <= 639 || (coarsePointer && height <= 500 && width <= 920);
}

export interface TitleFit {
  fontSizePx: number;
  letterSpacingEm: number;
}

/**
 * Shrinks the header title until `fits` accepts it: the size first (0.4 px steps down to
 * 11.2 px), then the letter spacing (0.005 em steps down to −0.04 em), then the size again
 * (0.3 px steps down to 10 px); at most 60 steps.
 */
export function fitHeaderTitle(fits: (fit: TitleFit) => boolean): TitleFit {
  let size = 16.5;
  let spacing = 0;
  const round = (n: number) => Math.round(n * 1000) / 1000;
  for (let step = 0; step < 60 && !fits({ fontSizePx: size, letterSpacingEm: spacing }); step++) {
    if (size > 11.2) size = round(Math.max(11.2, size - 0.4));
    else if (spacing > -0.04) spacing = round(Math.max(-0.04, spacing - 0.005));
    else if (size > 10) size = round(Math.max(10, size - 0.3));
    else break;
  }
  return { fontSizePx: size, letterSpacingEm: spacing };
}

/** Whether a focused element raises the virtual keyboard. */
export function raisesKeyboard(el: Element | null): boolean {
  if (!el) return false;
  const tag = el.tagName.toLowerCase();
  if (tag === 'textarea' || tag === 'select') return true;
  if (tag !== 'input') return false;
  const type = (el.getAttribute('type') ?? 'text').toLowerCase();
  return ![
    'checkbox',
    'radio',
    'range',
    'file',
    'button',
    'submit',
    'reset',
    'color',
    'image',
    'hidden',
  ].includes(type);
}

/** The keyboard counts as open on narrow windows when the viewport shrank or a text field has focus. */
export function isKeyboardOpen(
  width: number,
  windowHeight: number,
  viewportHeight: number,
  focused: Element | null,
): boolean {
  if (width >= 640) return false;
  return viewportHeight < windowHeight * 0.78 || raisesKeyboard(focused);
}
