import { describe, expect, it } from 'vitest';
import { memoryStorage } from '../platform/storage';
import {
  ORIENTATION_KEY,
  readOrientation,
  readOrientations,
  resetOrientations,
  storeOrientation,
} from './orientationPrefs';

describe('orientation preferences', () => {
  it('gives the recommended orientations when nothing readable is stored', () => {
    for (const stored of [undefined, '{oops', '"portrait"', '[]']) {
      const storage = memoryStorage(stored === undefined ? {} : { [ORIENTATION_KEY]: stored });
      expect(readOrientations(storage)).toEqual({
        fiche: 'portrait',
        liste: 'landscape',
        vierge: 'landscape',
      });
    }
  });

  it('replaces an invalid value by the recommended one and keeps the valid ones', () => {
    const storage = memoryStorage({
      [ORIENTATION_KEY]: JSON.stringify({ liste: 'vertical', fiche: 'landscape' }),
    });
    expect(readOrientation('liste', storage)).toBe('landscape');
    expect(readOrientation('fiche', storage)).toBe('landscape');
  });

  it('stores one type beside the others and resets all', () => {
    const storage = memoryStorage({ [ORIENTATION_KEY]: JSON.stringify({ fiche: 'landscape' }) });
    expect(storeOrientation('vierge', 'portrait', storage)).toEqual({
      fiche: 'landscape',
      liste: 'landscape',
      vierge: 'portrait',
    });
    expect(JSON.parse(storage.get(ORIENTATION_KEY)!)).toMatchObject({
      fiche: 'landscape',
      vierge: 'portrait',
    });
    expect(resetOrientations(storage).fiche).toBe('portrait');
    expect(storage.get(ORIENTATION_KEY)).toBeNull();
  });
});
