import type { SafeStorage } from '../platform/storage';

export type Theme = 'clair' | 'sombre';

export const THEME_KEY = 'orvane-theme';

export function accountThemeKey(accountId: string): string {
  return `orvane-theme-${accountId}`;
}

function asTheme(value: string | null): Theme | null {
  return value === 'clair' || value === 'sombre' ? value : null;
}

/** The device's theme, else the account's, else "clair". */
export function readTheme(storage: SafeStorage, accountId?: string | null): Theme {
  const device = asTheme(storage.get(THEME_KEY));
  if (device) return device;
  if (accountId) return asTheme(storage.get(accountThemeKey(accountId))) ?? 'clair';
  return 'clair';
}

/** Stores the theme for the device and, when an account is known, for that account. */
export function writeTheme(storage: SafeStorage, theme: Theme, accountId?: string | null): void {
  storage.set(THEME_KEY, theme);
  if (accountId) storage.set(accountThemeKey(accountId), theme);
}

export function otherTheme(theme: Theme): Theme {
  return theme === 'clair' ? 'sombre' : 'clair';
}

/** Shows the theme on the page: the root element's `data-theme`. */
export function applyTheme(theme: Theme, root: HTMLElement = document.documentElement): void {
  root.setAttribute('data-theme', theme);
}
