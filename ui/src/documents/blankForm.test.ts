import { describe, expect, it } from 'vitest';
import { moduleById } from '../modules/catalogue';
import { buildBlankForm } from './blankForm';
import { testSettings } from './testFixtures';

describe('buildBlankForm', () => {
  const m = moduleById('module3')!;
  it.each([
    ['landscape', 8, 10],
    ['portrait', 5, 12],
  ] as const)('in %s holds %i fields and %i numbered rows', (orientation, fields, rows) => {
    const d = buildBlankForm({ module: m, structure: testSettings(), titre: 't', orientation });
    expect(d.entetes).toHaveLength(fields + 3);
    expect(d.entetes[0]).toBe('Repère');
    expect(d.entetes.slice(-2)).toEqual(['Reporté', 'Réf. app']);
    expect(d.entetes).not.toContain('Solde promesse');
    expect(d.lignes).toHaveLength(rows);
    expect(d.lignes.map((r) => r[0])).toEqual(
      Array.from({ length: rows }, (_, i) => String(i + 1)),
    );
    expect(d.lignes[0].slice(-2)).toEqual(['[ ]', '']);
    expect(d.signable).toBe(false);
    expect(d.alignements).toBeUndefined();
  });

  it('uses full labels and the stated subtitle', () => {
    const d = buildBlankForm({
      module: m,
      structure: testSettings(),
      titre: 't',
      orientation: 'portrait',
    });
    expect(d.entetes.slice(1, 3)).toEqual(['N° reçu don', 'Date remise']);
    expect(d.sousTitre).toBe(
      "Registre papier de terrain à reporter sans doublon dans l'application",
    );
  });
});
