import { describe, expect, it } from 'vitest';
import type { ModuleDefinition } from '../modules/types';
import { moduleById } from '../modules/catalogue';
import { csvCell, csvExportMessage, csvExportText, csvFileName } from './csvExport';

const fixture: ModuleDefinition = {
  id: 'module9',
  nom: 'Essai',
  nomCourt: 'Essai',
  icone: 'essai',
  table: 'essai',
  objetCentral: 'Essai',
  champs: [
    { cle: 'code', libelle: 'Code; réf.', type: 'texte', obligatoire: true, court: true },
    { cle: 'montant', libelle: 'Montant', type: 'montant', obligatoire: true, court: true },
    { cle: 'notes', libelle: 'Notes', type: 'textarea', obligatoire: false, court: false },
  ],
  colonnes: ['code', 'montant', 'notes'],
  triDefaut: { colonne: 'code', sens: 'asc' },
  indicateurs: [],
  documents: [],
  parametres: [],
  exemples: [],
};

describe('csvCell', () => {
  it.each([
    ['texte simple', 'texte simple'],
    ['a;b', '"a;b"'],
    ['il a dit "amen"', '"il a dit ""amen"""'],
    ['l1\nl2', '"l1\nl2"'],
    ['l1\rl2', '"l1\rl2"'],
    ['a,b', 'a,b'],
    [1500, '1500'],
    [12.5, '12.5'],
    [0.1 + 0.2, '0.30000000000000004'],
    [-0, '0'],
    [Number.NaN, ''],
    [null, ''],
    [undefined, ''],
    ['', ''],
  ])('%j → %j', (value, expected) => {
    expect(csvCell(value)).toBe(expected);
  });

  it.each([
    ['=1+1', 'text', "'=1+1"],
    ['-300', 'text', "'-300"],
    ['+242 05 000 11 22', 'text', "'+242 05 000 11 22"],
    ['=A1;B2', 'text', `"'=A1;B2"`],
    ['- ligne 1\n- ligne 2', 'text', `"'- ligne 1\n- ligne 2"`],
    ['@x', 'text', "'@x"],
    ['\tx', 'text', "'\tx"],
    ['\rx', 'text', `"'\rx"`],
    [-300, 'text', '-300'],
    [-300, 'number', '-300'],
    ['-300', 'number', '-300'],
    ['-1 500,5', 'number', '-1 500,5'],
    ['=1+1', 'number', "'=1+1"],
    ['-2+3', 'number', "'-2+3"],
    ['+cmd|x', 'number', "'+cmd|x"],
  ] as const)('%j in a %s column → %j', (value, content, expected) => {
    expect(csvCell(value, content)).toBe(expected);
  });
});

describe('csvExportText', () => {
  it('writes BOM, label heads, CRLF between lines and every field in order', () => {
    const text = csvExportText(fixture, [
      { id: 'x1', op_uuid: 'u', code: 'A-1', montant: 1500, notes: 'Prière; jeûne' },
      { code: 'A-2', montant: 12.5 },
    ]);
    expect(text).toBe('\uFEFF"Code; réf.";Montant;Notes\r\nA-1;1500;"Prière; jeûne"\r\nA-2;12.5;');
  });

  it('guards formula-like texts, and in a number column what is not a number', () => {
    const text = csvExportText(fixture, [
      { code: '=HYPERLINK("x")', montant: -300, notes: '@cmd' },
      { code: '-A', montant: '=1+1', notes: 'ok' },
    ]);
    expect(text.slice(1).split('\r\n').slice(1)).toEqual([
      `"'=HYPERLINK(""x"")";-300;'@cmd`,
      "'-A;'=1+1;ok",
    ]);
  });

  it('leaves out system fields of a real module', () => {
    const module1 = moduleById('module1')!;
    const text = csvExportText(module1, [
      {
        id: 'abc',
        op_uuid: 'def',
        version_enregistrement: 3,
        est_exemple: true,
        code_fidele: 'FID-2026-0001',
      },
    ]);
    const [heads, line] = text.slice(1).split('\r\n');
    expect(heads.split(';')).toEqual(module1.champs.map((f) => f.libelle));
    expect(line.split(';')).toHaveLength(module1.champs.length);
    expect(line).not.toMatch(/abc|def|true/);
  });
});

describe('csvFileName and message', () => {
  it('names the file with the module id and the local date', () => {
    expect(csvFileName('module1', new Date(2026, 10, 22, 23, 30))).toBe('module1-22-11-2026.csv');
  });

  it.each([
    [
      3,
      { ok: true, message: 'Fichier enregistré.' },
      '3 lignes exportées en CSV. Fichier enregistré.',
    ],
    [
      1,
      { ok: true, message: 'Fichier enregistré.' },
      '1 ligne exportée en CSV. Fichier enregistré.',
    ],
    [
      3,
      { ok: false, message: 'Écriture impossible : disque plein' },
      'Écriture impossible : disque plein',
    ],
  ])('%i lines, save %j', (count, save, expected) => {
    expect(csvExportMessage(count, save)).toBe(expected);
  });
});
