// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { PRINT_FALLBACK, printDocument } from './printDocument';
import { testSettings } from './testFixtures';
import type { DocumentDescription } from './types';

const description: DocumentDescription = {
  titre: 'Reçu <n°1>',
  dateDocument: '14/12/2026',
  structure: testSettings(),
  entetes: [],
  lignes: [],
  signable: true,
};

/** Replaces a window's print dialog by a recorder (the test DOM has none). */
function stubPrint(target: Window) {
  const print = vi.fn();
  target.print = print;
  return print;
}

beforeEach(() => vi.useFakeTimers());
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
  document.body.innerHTML = '';
});

// The frame path needs real frames: the browser test of documents covers it.
describe('printDocument', () => {
  it('opens the main dialog at once when the page cannot be built', () => {
    const mainPrint = stubPrint(window);
    vi.spyOn(document, 'createElement').mockImplementation(() => {
      throw new Error('refus');
    });
    expect(printDocument(description)).toEqual({ ok: true, message: PRINT_FALLBACK });
    expect(mainPrint).toHaveBeenCalledOnce();
  });
});
