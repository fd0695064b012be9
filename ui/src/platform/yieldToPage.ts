/**
 * Returns to the event loop with a fresh task, so that the page paints and takes input
 * between slices of a long computation: a message to ourselves (timers are clamped to
 * 4 ms), else a timer.
 */
export function yieldToPage(): Promise<void> {
  return new Promise((resolve) => {
    if (typeof MessageChannel !== 'function') {
      setTimeout(resolve, 0);
      return;
    }
    const channel = new MessageChannel();
    channel.port1.onmessage = () => {
      channel.port1.close();
      resolve();
    };
    channel.port2.postMessage(null);
  });
}
