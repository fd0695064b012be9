/**
 * The one module that talks to the desktop host's command bridge. Everything else calls
 * `invoke` and checks `hasHost` to choose its browser fallback.
 */
export interface HostBridge {
  invoke(name: string, args: Record<string, unknown>): Promise<unknown>;
  plateforme?: string;
}

declare global {
  interface Window {
    __ORVANE_HOTE__?: HostBridge;
  }
}

function bridge(): HostBridge | undefined {
  const candidate = typeof window === 'undefined' ? undefined : window.__ORVANE_HOTE__;
  return candidate && typeof candidate.invoke === 'function' ? candidate : undefined;
}

/** True inside the desktop program, false in an ordinary browser (a phone, for example). */
export function hasHost(): boolean {
  return bridge() !== undefined;
}

/** "windows" or "linux" inside the desktop program, "web" elsewhere. */
export function platform(): 'windows' | 'linux' | 'web' {
  const b = bridge();
  if (!b) return 'web';
  return b.plateforme === 'linux' ? 'linux' : 'windows';
}

export type HostAnswer<T> = { ok: true; value: T } | { ok: false; message: string };

/** Calls a host command; a rejection comes back as its text, never as an exception. */
export async function invoke<T = unknown>(
  name: string,
  args: Record<string, unknown> = {},
): Promise<HostAnswer<T>> {
  const b = bridge();
  if (!b) return { ok: false, message: 'Hôte de bureau absent.' };
  try {
    return { ok: true, value: (await b.invoke(name, args)) as T };
  } catch (error) {
    const message = error instanceof Error ? error.message : String(error);
    return { ok: false, message };
  }
}
