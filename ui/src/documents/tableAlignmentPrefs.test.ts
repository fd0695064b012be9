import { describe, expect, it } from 'vitest';
import { memoryStorage } from '../platform/storage';
import {
  TABLE_ALIGN_KEY,
  customisationCount,
  readTablePrefs,
  resetTablePrefs,
  setCellAlignment,
  setColumnAlignment,
  setTableDensity,
} from './tableAlignmentPrefs';

describe('table alignment preferences', () => {
  it('drops values outside their sets and entries left empty', () => {
    const storage = memoryStorage({
      [TABLE_ALIGN_KEY]: JSON.stringify({
        module1: {
          densiteGlobale: 'serré',
          colonnes: { a: { h: 'justify', v: 'top' }, b: { h: 'x', pad: 3 }, c: 'left' },
          cellules: { 'r1::a': { pad: 'confort', extra: 1 } },
        },
      }),
    });
    expect(readTablePrefs('module1', storage)).toEqual({
      densiteGlobale: 'normal',
      colonnes: { a: { v: 'top' } },
      cellules: { 'r1::a': { pad: 'confort' } },
    });
  });

  it.each(['{not json', '"texte"', '[1,2]', 'null'])('reads %s as no preferences', (stored) => {
    const storage = memoryStorage({ [TABLE_ALIGN_KEY]: stored });
    expect(readTablePrefs('module1', storage)).toEqual({
      densiteGlobale: 'normal',
      colonnes: {},
      cellules: {},
    });
  });

  it('merges changes, keeps other tables and counts customisations', () => {
    const storage = memoryStorage();
    setColumnAlignment('module2', 'x', { h: 'right' }, storage);
    setColumnAlignment('module1', 'montant', { h: 'left' }, storage);
    setColumnAlignment('module1', 'montant', { v: 'top' }, storage);
    setCellAlignment('module1', 'r1', 'nom', { pad: 'compact' }, storage);
    let prefs = setTableDensity('module1', 'confort', storage);
    expect(prefs.colonnes.montant).toEqual({ h: 'left', v: 'top' });
    expect(prefs.cellules['r1::nom']).toEqual({ pad: 'compact' });
    expect(customisationCount(prefs)).toBe(3);
    prefs = resetTablePrefs('module1', storage);
    expect(customisationCount(prefs)).toBe(0);
    expect(readTablePrefs('module2', storage).colonnes).toEqual({ x: { h: 'right' } });
  });
});
