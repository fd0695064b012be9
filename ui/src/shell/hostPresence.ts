/** Whether the desktop host's command bridge is present in this page. */
export function hostBridgePresent(): boolean {
  return typeof (globalThis as { __ORVANE_HOTE__?: unknown }).__ORVANE_HOTE__ === 'object';
}
