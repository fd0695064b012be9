import { describe, expect, it } from 'vitest';
import { memoryStorage, type SafeStorage } from '../../platform/storage';
import {
  applyFormDisplay,
  defaultFormDisplay,
  formDisplayKey,
  readFormDisplay,
  type FormDisplayLayout,
} from './displayPrefs';

const DESKTOP = 'orvane-form-affichage';
const PHONE = 'orvane-form-affichage-android';

const stored = (hauteurChampPx: unknown, espacementLibellePx: unknown, extra = {}) =>
  JSON.stringify({ hauteurChampPx, espacementLibellePx, ...extra });

const parsed = (storage: ReturnType<typeof memoryStorage>, key: string) =>
  JSON.parse(storage.entries.get(key) ?? 'null');

function styleTarget() {
  const properties = new Map<string, string>();
  return {
    properties,
    style: { setProperty: (n: string, v: string) => void properties.set(n, v) },
  };
}

describe('formDisplayKey', () => {
  it.each([
    ['desktop', undefined, DESKTOP],
    ['desktop', '', DESKTOP],
    ['desktop', 'u-12', `${DESKTOP}-u-12`],
    ['phone', null, PHONE],
    ['phone', 'u-12', `${PHONE}-u-12`],
  ] as const)('%s, account %j → %s', (layout, account, key) => {
    expect(formDisplayKey(layout, account)).toBe(key);
  });
});

describe('readFormDisplay', () => {
  it.each([
    // layout, stored text under the general key, expected height and gap
    ['desktop', null, 44, 8],
    ['phone', null, 40, 2],
    ['desktop', stored(70, 20), 56, 16],
    ['desktop', stored(30, 1), 40, 2],
    ['desktop', stored(48, 0), 48, 8],
    ['phone', stored(48, 0), 48, 2],
    ['desktop', stored('50', '6'), 50, 6],
    ['desktop', stored('grand', null), 44, 8],
    ['desktop', stored(46.5, 3), 46.5, 3],
    ['desktop', '{"hauteurChampPx": 5', 44, 8],
    ['desktop', 'null', 44, 8],
    ['phone', '[]', 40, 2],
    ['desktop', '52', 44, 8],
  ] as const)('%s with %s → %i / %i', (layout, text, hauteur, espacement) => {
    const key = formDisplayKey(layout as FormDisplayLayout);
    const storage = memoryStorage(text === null ? {} : { [key]: text });
    const prefs = readFormDisplay(storage, layout as FormDisplayLayout);
    expect(prefs).toEqual({
      hauteurChampPx: hauteur,
      espacementLibellePx: espacement,
      personnaliseParUtilisateur: false,
      versionSchema: 2,
    });
  });

  it("prefers the account's key, then the general key", () => {
    const storage = memoryStorage({ [DESKTOP]: stored(50, 10), [`${DESKTOP}-u1`]: stored(52, 12) });
    expect(readFormDisplay(storage, 'desktop', 'u1').hauteurChampPx).toBe(52);
    expect(readFormDisplay(storage, 'desktop', 'u2').hauteurChampPx).toBe(50);
    expect(readFormDisplay(storage, 'desktop').hauteurChampPx).toBe(50);
  });

  it('keeps the personalised flag as read', () => {
    const storage = memoryStorage({
      [DESKTOP]: stored(50, 10, { personnaliseParUtilisateur: true }),
    });
    expect(readFormDisplay(storage, 'desktop').personnaliseParUtilisateur).toBe(true);
  });

  it('moves phones from the old 44/8 to 40/2 and stores it under both keys', () => {
    const storage = memoryStorage({ [`${PHONE}-u1`]: stored(44, 8, { versionSchema: 1 }) });
    const expected = {
      hauteurChampPx: 40,
      espacementLibellePx: 2,
      personnaliseParUtilisateur: false,
      versionSchema: 2,
    };
    expect(readFormDisplay(storage, 'phone', 'u1')).toEqual(expected);
    expect(parsed(storage, PHONE)).toEqual(expected);
    expect(parsed(storage, `${PHONE}-u1`)).toEqual(expected);
  });

  it.each([
    [
      'phone sizes chosen by the user',
      'phone',
      stored(44, 8, { personnaliseParUtilisateur: true }),
      44,
      8,
    ],
    ['desktop sizes', 'desktop', stored(44, 8), 44, 8],
    ['other phone sizes', 'phone', stored(44, 9), 44, 9],
  ] as const)('keeps %s', (_case, layout, text, hauteur, espacement) => {
    const key = formDisplayKey(layout);
    const storage = memoryStorage({ [key]: text });
    const prefs = readFormDisplay(storage, layout);
    expect([prefs.hauteurChampPx, prefs.espacementLibellePx]).toEqual([hauteur, espacement]);
    expect([...storage.entries]).toEqual([[key, text]]);
  });

  it('reads the defaults when the storage fails', () => {
    const failing: SafeStorage = {
      get: () => {
        throw new Error('SecurityError');
      },
      set: () => {
        throw new Error('QuotaExceededError');
      },
      remove: () => undefined,
    };
    expect(readFormDisplay(failing, 'phone', 'u1')).toEqual(defaultFormDisplay('phone'));
  });
});

describe('applyFormDisplay', () => {
  it('clamps, sets the style variables and stores under both keys', () => {
    const storage = memoryStorage();
    const root = styleTarget();
    const applied = applyFormDisplay(
      { hauteurChampPx: 60, espacementLibellePx: 5, personnaliseParUtilisateur: true },
      'desktop',
      'u1',
      storage,
      root,
    );
    const expected = {
      hauteurChampPx: 56,
      espacementLibellePx: 5,
      personnaliseParUtilisateur: true,
      versionSchema: 2,
    };
    expect(applied).toEqual(expected);
    expect(root.properties).toEqual(
      new Map([
        ['--orvane-field-height', '56px'],
        ['--orvane-label-gap', '5px'],
      ]),
    );
    expect(storage.entries.get(DESKTOP)).toBe(JSON.stringify(expected));
    expect(parsed(storage, `${DESKTOP}-u1`)).toEqual(expected);
  });

  it('writes only the general key without an account, false when no flag is given', () => {
    const storage = memoryStorage();
    applyFormDisplay(
      { hauteurChampPx: 40, espacementLibellePx: 'x' },
      'phone',
      null,
      storage,
      styleTarget(),
    );
    expect([...storage.entries.keys()]).toEqual([PHONE]);
    expect(parsed(storage, PHONE)).toEqual({
      hauteurChampPx: 40,
      espacementLibellePx: 2,
      personnaliseParUtilisateur: false,
      versionSchema: 2,
    });
  });

  it('still styles the page when the storage refuses writes', () => {
    const root = styleTarget();
    const refusing: SafeStorage = {
      get: () => null,
      set: () => {
        throw new Error('QuotaExceededError');
      },
      remove: () => undefined,
    };
    expect(() =>
      applyFormDisplay(defaultFormDisplay('desktop'), 'desktop', 'u1', refusing, root),
    ).not.toThrow();
    expect(root.properties.get('--orvane-field-height')).toBe('44px');
  });

  it('reads back what it stored', () => {
    const storage = memoryStorage();
    const prefs = { hauteurChampPx: 50, espacementLibellePx: 12, personnaliseParUtilisateur: true };
    applyFormDisplay(prefs, 'phone', 'u1', storage, styleTarget());
    expect(readFormDisplay(storage, 'phone', 'u1')).toEqual({ ...prefs, versionSchema: 2 });
  });
});
