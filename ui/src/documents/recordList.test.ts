import { describe, expect, it } from 'vitest';
import { moduleById } from '../modules/catalogue';
import { buildRecordList, listColumns } from './recordList';
import { defaultTablePrefs, sanitiseTablePrefs } from './tableAlignmentPrefs';
import { testField, testModule, testSettings } from './testFixtures';

const structure = testSettings();

describe('listColumns', () => {
  const m = testModule(
    [
      testField('a', 'texte'),
      testField('b', 'texte'),
      testField('c', 'texte'),
      testField('d', 'texte'),
      ...['e1', 'e2', 'e3', 'e4', 'e5', 'e6', 'e7', 'e8'].map((k) => testField(k, 'texte')),
    ].flatMap((f, i) => (i === 5 || i === 7 ? [f, testField(`note${i}`, 'textarea')] : [f])),
    ['a', 'b', 'c', 'd'],
  );

  it('extends a landscape list with one-line fields up to nine columns', () => {
    expect(m.champs.filter((f) => f.cle !== 'a' && !['b', 'c', 'd'].includes(f.cle))).toHaveLength(
      10,
    );
    expect(listColumns(m, 'landscape')).toEqual(['a', 'b', 'c', 'd', 'e1', 'e2', 'e3', 'e4', 'e5']);
  });

  it('keeps a portrait list to its own columns, cut to six', () => {
    expect(listColumns(m, 'portrait')).toEqual(['a', 'b', 'c', 'd']);
    const wide = testModule(m.champs.slice(), ['a', 'b', 'c', 'd', 'e1', 'e2', 'e3']);
    expect(listColumns(wide, 'portrait')).toEqual(['a', 'b', 'c', 'd', 'e1', 'e2']);
  });
});

describe('buildRecordList', () => {
  const dimes = moduleById('module3')!;
  const records = [
    {
      id: 'r1',
      reference_recu: 'REC-1',
      date_versement: '01/11/2026',
      montant_attendu: 1000,
      montant_verse: 500,
    },
    {
      id: 'r2',
      reference_recu: 'REC-2',
      date_versement: '02/11/2026',
      montant_attendu: 'x',
      montant_verse: 1500.4,
    },
  ];

  it('fills headers, cells, alignments and the totals row', () => {
    const prefs = sanitiseTablePrefs({
      densiteGlobale: 'compact',
      colonnes: { nature_don: { h: 'right' } },
      cellules: { 'r2::montant_verse': { h: 'left', v: 'top' } },
    });
    const d = buildRecordList({
      module: dimes,
      structure,
      records,
      titre: 'État — Dîmes, offrandes et projets',
      orientation: 'portrait',
      prefs,
    });
    expect(d.entetes).toEqual([
      'N° reçu don',
      'Date versement',
      'Fidèle / Donateur',
      'Type contribution',
      'Promesse / Prévu',
      'Montant reçu',
    ]);
    expect(d.lignes[0]).toEqual([
      'REC-1',
      '01/11/2026',
      '—',
      '—',
      '1\u00A0000\u00A0FCFA',
      '500\u00A0FCFA',
    ]);
    // date_versement holds "versement", a money word: right like the amounts.
    expect(d.alignements).toEqual(['center', 'right', 'center', 'right', 'right', 'right']);
    expect(d.alignementsCellules![1][5]).toEqual({ h: 'left', v: 'top', pad: 'compact' });
    expect(d.alignementsCellules![0][5]).toEqual({ h: 'right', v: 'middle', pad: 'compact' });
    expect(d.densiteTableau).toBe('compact');
    expect(d.ligneTotaux).toEqual([
      'TOTAL (2)',
      '',
      '',
      '',
      '1\u00A0000\u00A0FCFA',
      '2\u00A0000\u00A0FCFA',
    ]);
    expect(d.reference).toBeUndefined();
    expect(d.sousTitre).toBeUndefined();
    expect(d.signable).toBe(true);
  });

  it('has no totals row without records or without an amount column', () => {
    const empty = buildRecordList({
      module: dimes,
      structure,
      records: [],
      titre: 't',
      orientation: 'portrait',
      prefs: defaultTablePrefs(),
    });
    expect(empty.ligneTotaux).toBeUndefined();
    expect(empty.lignes).toEqual([]);
    const noAmount = testModule([testField('nom', 'texte')], ['nom', 'inconnu']);
    const d = buildRecordList({
      module: noAmount,
      structure,
      records: [{ id: 'z', nom: 'Paul', inconnu: 7 }],
      titre: 't',
      orientation: 'portrait',
      prefs: defaultTablePrefs(),
    });
    expect(d.ligneTotaux).toBeUndefined();
    expect(d.entetes).toEqual(['Nom', 'inconnu']);
    expect(d.lignes).toEqual([['Paul', '7']]);
    expect(d.reference).toBe('Paul');
  });

  it('sums computed amount columns after computing them', () => {
    const materiel = moduleById('module4')!;
    const d = buildRecordList({
      module: materiel,
      structure,
      records: [
        { id: 'a', quantite_stock: 2, prix_unitaire: 1000 },
        { id: 'b', quantite_stock: 3, prix_unitaire: 500 },
      ],
      titre: 't',
      orientation: 'landscape',
      prefs: defaultTablePrefs(),
    });
    const c = d.entetes.indexOf('Valeur totale');
    expect(c).toBeGreaterThan(0);
    expect(d.lignes.map((row) => row[c])).toEqual(['2\u00A0000\u00A0FCFA', '1\u00A0500\u00A0FCFA']);
    expect(d.ligneTotaux![c]).toBe('3\u00A0500\u00A0FCFA');
  });
});
