import { describe, expect, it } from 'vitest';
import { moduleById } from '../modules/catalogue';
import { buildModuleDocument, moduleDocumentFileName, moduleTitles } from './moduleDocuments';
import { defaultTablePrefs } from './tableAlignmentPrefs';
import { testSettings } from './testFixtures';

const caisse = moduleById('module5')!;
const base = { module: caisse, structure: testSettings(), titre: 't', prefs: defaultTablePrefs() };
const record = { id: 'a', reference_mvt: 'CAI-1', montant_mvt: 100 };

describe('buildModuleDocument', () => {
  it('makes a sheet of one record, a list of several, and a blank form', () => {
    const one = buildModuleDocument({
      ...base,
      type: 'fiche',
      records: [record],
      orientation: 'portrait',
    });
    expect(one.pairesFiche).toBeDefined();
    expect(one.mentionSommeEnLettres).toBe('Cent francs CFA');
    const two = buildModuleDocument({
      ...base,
      type: 'fiche',
      records: [record, { ...record, id: 'b' }],
      orientation: 'portrait',
    });
    expect(two.pairesFiche).toBeUndefined();
    expect(two.lignes).toHaveLength(2);
    const blank = buildModuleDocument({
      ...base,
      type: 'vierge',
      records: [],
      orientation: 'portrait',
    });
    expect(blank.lignes).toHaveLength(12);
  });
});

describe('moduleDocumentFileName', () => {
  it.each([
    ['fiche', 'portrait', 'module5-portrait-1765700000000.pdf'],
    ['liste', 'landscape', 'module5-landscape-1765700000000.pdf'],
    ['vierge', 'landscape', 'fiche-vierge-module5-landscape-1765700000000.pdf'],
  ] as const)('%s in %s → %s', (type, orientation, expected) => {
    expect(moduleDocumentFileName(caisse, type, orientation, 1765700000000)).toBe(expected);
  });
});

describe('moduleTitles', () => {
  it('names each kind of request', () => {
    const m = moduleById('module3')!;
    expect(moduleTitles.liste(m)).toBe('État — Dîmes, offrandes et projets');
    expect(moduleTitles.selection(m, 3)).toBe('Dîmes, offrandes et projets — Sélection (3)');
    expect(moduleTitles.fiche(m)).toBe('Dîme / Offrande');
    expect(moduleTitles.vierge(m)).toBe('Fiche de saisie vierge — Dîmes, offrandes et projets');
  });
});
