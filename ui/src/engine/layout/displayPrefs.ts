import type { SafeStorage } from '../../platform/storage';

/** Which form display the window uses: the wide one or the phone one. */
export type FormDisplayLayout = 'desktop' | 'phone';

/** Field height and label gap of forms, kept per device and per account. */
export interface FormDisplayPreferences {
  hauteurChampPx: number;
  espacementLibellePx: number;
  personnaliseParUtilisateur: boolean;
  versionSchema: 2;
}

/** Where the style sheet reads the preferences: the root element. */
export interface StyleTarget {
  style: { setProperty(name: string, value: string): void };
}

type PreferenceStorage = Pick<SafeStorage, 'get' | 'set'>;

export const FIELD_HEIGHT_RANGE = { min: 40, max: 56 } as const;
export const LABEL_GAP_RANGE = { min: 2, max: 16 } as const;

const DEFAULTS: Readonly<Record<FormDisplayLayout, { hauteur: number; espacement: number }>> = {
  desktop: { hauteur: 44, espacement: 8 },
  phone: { hauteur: 40, espacement: 2 },
};

/** The storage key of a layout, followed by "-<account id>" for one account. */
export function formDisplayKey(layout: FormDisplayLayout, accountId?: string | null): string {
  const general = layout === 'phone' ? 'orvane-form-affichage-android' : 'orvane-form-affichage';
  return accountId ? `${general}-${accountId}` : general;
}

export function defaultFormDisplay(layout: FormDisplayLayout): FormDisplayPreferences {
  return {
    hauteurChampPx: DEFAULTS[layout].hauteur,
    espacementLibellePx: DEFAULTS[layout].espacement,
    personnaliseParUtilisateur: false,
    versionSchema: 2,
  };
}

/** A stored number within its range; missing, zero or not a number gives the fallback. */
function clampOr(value: unknown, range: { min: number; max: number }, fallback: number): number {
  const n = typeof value === 'number' || typeof value === 'string' ? Number(value) : NaN;
  if (!n) return fallback;
  return Math.min(range.max, Math.max(range.min, n));
}

/** The preferences with their two sizes clamped, missing sizes taking the layout's defaults. */
export function clampFormDisplay(
  stored: Partial<Record<keyof FormDisplayPreferences, unknown>>,
  layout: FormDisplayLayout,
): FormDisplayPreferences {
  return {
    hauteurChampPx: clampOr(stored.hauteurChampPx, FIELD_HEIGHT_RANGE, DEFAULTS[layout].hauteur),
    espacementLibellePx: clampOr(
      stored.espacementLibellePx,
      LABEL_GAP_RANGE,
      DEFAULTS[layout].espacement,
    ),
    personnaliseParUtilisateur: stored.personnaliseParUtilisateur === true,
    versionSchema: 2,
  };
}

function writeBoth(
  storage: PreferenceStorage,
  layout: FormDisplayLayout,
  accountId: string | null | undefined,
  prefs: FormDisplayPreferences,
): void {
  const text = JSON.stringify({
    hauteurChampPx: prefs.hauteurChampPx,
    espacementLibellePx: prefs.espacementLibellePx,
    personnaliseParUtilisateur: prefs.personnaliseParUtilisateur,
    versionSchema: 2,
  });
  try {
    storage.set(formDisplayKey(layout), text);
    if (accountId) storage.set(formDisplayKey(layout, accountId), text);
  } catch {
    // Preferences are best effort: a refused write changes nothing on screen.
  }
}

/**
 * Reads the preferences of a layout for an account: its own key, else the general key,
 * else the defaults. Phones still holding the old desktop sizes 44/8, never chosen by the
 * user, move to 40/2 and keep them.
 */
export function readFormDisplay(
  storage: PreferenceStorage,
  layout: FormDisplayLayout,
  accountId?: string | null,
): FormDisplayPreferences {
  let stored: unknown;
  try {
    const text =
      (accountId ? storage.get(formDisplayKey(layout, accountId)) : null) ??
      storage.get(formDisplayKey(layout));
    if (text === null) return defaultFormDisplay(layout);
    stored = JSON.parse(text);
  } catch {
    return defaultFormDisplay(layout);
  }
  if (typeof stored !== 'object' || stored === null) return defaultFormDisplay(layout);
  const prefs = clampFormDisplay(stored, layout);
  if (
    layout === 'phone' &&
    prefs.hauteurChampPx === 44 &&
    prefs.espacementLibellePx === 8 &&
    !prefs.personnaliseParUtilisateur
  ) {
    const migrated = { ...prefs, hauteurChampPx: 40, espacementLibellePx: 2 };
    writeBoth(storage, layout, accountId, migrated);
    return migrated;
  }
  return prefs;
}

/**
 * Applies the preferences to the page (root style variables) and stores them under the
 * general key and, with an account, under the account's key. Returns what was applied.
 */
export function applyFormDisplay(
  prefs: Partial<Record<keyof FormDisplayPreferences, unknown>>,
  layout: FormDisplayLayout,
  accountId: string | null | undefined,
  storage: PreferenceStorage,
  root: StyleTarget,
): FormDisplayPreferences {
  const applied = clampFormDisplay(prefs, layout);
  root.style.setProperty('--orvane-field-height', `${applied.hauteurChampPx}px`);
  root.style.setProperty('--orvane-label-gap', `${applied.espacementLibellePx}px`);
  writeBoth(storage, layout, accountId, applied);
  return applied;
}
