/**
 * Set when the shell's back handler ran. On-screen back buttons clear it before sending
 * "orvane-back", so a native back event that follows can tell whether it was already handled.
 */
let handled = false;

export function requestBack(): void {
  handled = false;
  window.dispatchEvent(new Event('orvane-back'));
}

export function markBackHandled(): void {
  handled = true;
}

export function backWasHandled(): boolean {
  return handled;
}
