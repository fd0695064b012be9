import { describe, expect, it } from 'vitest';
import { shortcutFor } from './shortcuts';

const keys = (
  key: string,
  mods: Partial<Record<'ctrl' | 'meta' | 'alt' | 'shift', boolean>> = {},
) => ({
  key,
  code: key.length === 1 ? `Key${key.toUpperCase()}` : key,
  ctrlKey: mods.ctrl ?? false,
  metaKey: mods.meta ?? false,
  altKey: mods.alt ?? false,
  shiftKey: mods.shift ?? false,
});

describe('workspace shortcuts', () => {
  it.each([
    [keys('f', { ctrl: true }), 'liste', 'rechercher'],
    [keys('F', { meta: true }), 'liste', 'rechercher'],
    [keys('f', { ctrl: true }), 'formulaire', null],
    [keys('n', { ctrl: true }), 'liste', 'nouveau'],
    [keys('n', { alt: true }), 'fiche', 'nouveau'],
    [{ ...keys('ñ', { alt: true }), code: 'KeyN' }, 'liste', 'nouveau'],
    [keys('n', { alt: true }), 'formulaire', null],
    [keys('s', { ctrl: true }), 'formulaire', 'enregistrer'],
    [keys('s', { ctrl: true }), 'liste', null],
    [keys('s', { ctrl: true, shift: true }), 'formulaire', null],
    [keys('p', { ctrl: true }), 'fiche', 'imprimer'],
    [keys('p', { ctrl: true }), 'liste', null],
    [keys('Escape'), 'fiche', 'fermer-fiche'],
    [keys('Escape'), 'liste', null],
    [keys('n'), 'liste', null],
  ] as const)('%j on %s gives %s', (e, view, expected) => {
    expect(shortcutFor(e, view, false)).toBe(expected);
  });

  it('leaves every key to an open dialog', () => {
    expect(shortcutFor(keys('Escape'), 'fiche', true)).toBeNull();
    expect(shortcutFor(keys('s', { ctrl: true }), 'formulaire', true)).toBeNull();
  });
});
