/**
 * Waits until the page is idle (nothing to draw, no input waiting), for work that can be done
 * ahead of need. Where the browser cannot tell, waits for a short pause instead. `limitMs`
 * bounds the wait.
 */
export function whenIdle(limitMs = 2000): Promise<void> {
  return new Promise((resolve) => {
    if (typeof requestIdleCallback === 'function') {
      requestIdleCallback(() => resolve(), { timeout: limitMs });
    } else {
      setTimeout(resolve, 30);
    }
  });
}
