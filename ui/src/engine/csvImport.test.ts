import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import type { ModuleDefinition } from '../modules/types';
import { moduleById } from '../modules/catalogue';
import { setClock } from '../platform/clock';
import { csvExportText } from './csvExport';
import { csvTextFromBytes, importCsv, readCsvImport } from './csvImport';
import { readCsvRows } from './csvRows';

const module1 = moduleById('module1')!;
const AUCUNE = 'Le fichier CSV ne contient aucune donnée à importer.';
const ILLISIBLE = "Impossible de lire ce fichier CSV. Vérifiez l'encodage UTF-8 et les colonnes.";

let restoreClock: () => void;
beforeEach(() => {
  restoreClock = setClock(() => new Date(2026, 10, 22, 10, 0, 0, 4821));
});
afterEach(() => restoreClock());

function records(text: string, module: ModuleDefinition = module1) {
  const reading = readCsvImport(module, text);
  if (!reading.ok) throw new Error(reading.message);
  return reading.enregistrements;
}

describe('readCsvImport', () => {
  it.each([
    ['code fidèle;Nom et prénom', 'through the label'],
    ['CODE_FIDELE;nom_complet', 'through the key'],
    ['  Code Fidèle ;NOM ET PRÉNOM', 'ignoring case and blanks'],
  ])('matches heads %j %s', (heads) => {
    const [r] = records(`${heads}\nFID-1;Awa Diallo`);
    expect(r.code_fidele).toBe('FID-1');
    expect(r.nom_complet).toBe('Awa Diallo');
  });

  it.each([
    ['1 500', 1500],
    ['1\u00A0500', 1500],
    ['1\u202F500', 1500],
    ['1.500', 1500],
    ['1 500 000', 1_500_000],
    ['1500,50', 1501],
    ['1.500,00', 1500],
    ['12,5', 13],
    ['1,4', 1],
    ['12500.5', 12501],
    ['', 0],
    ['beaucoup', 0],
    ['12a5', 0],
    ['1.2.3', 0],
    ['-300', -300],
  ])('reads the amount cell %j as %d', (cell, expected) => {
    const [r] = records(`Engagement projet;Déjà honoré\n"${cell}";0`);
    expect(r.montant_attendu).toBe(expected);
  });

  it.each([
    ['2,5', 3],
    ['1.500', 1500],
    ['4', 4],
  ])('reads the count cell %j as %d', (cell, expected) => {
    const [r] = records(`Personnes au foyer;Nom et prénom\n${cell};Awa`);
    expect(r.taille_foyer).toBe(expected);
  });

  it('recomputes computed fields and fills empty cells with automatic values (a code is left to the store)', () => {
    const [r] = records(
      'Code fidèle;Engagement projet;Déjà honoré;Reste engagé;Date accueil / baptême\n;5000;1 500;999;',
    );
    expect(r).toMatchObject({
      est_exemple: false,
      code_fidele: '',
      date_adhesion: '22/11/2026',
      montant_attendu: 5000,
      montant_verse: 1500,
      reste_a_payer: 3500,
    });
    expect(r.id).toBeUndefined();
  });

  it('keeps values as typed, ignores unknown columns, short lines and extra cells', () => {
    const rows = records(
      'Inconnue;Date accueil / baptême;Ministère / Groupe;Statut spirituel\n' +
        'x;31/02/2026;Hors liste;Annulée;extra\n' +
        'y;01/01/2026',
    );
    expect(rows).toHaveLength(2);
    expect(rows[0]).toMatchObject({
      date_adhesion: '31/02/2026',
      departement: 'Hors liste',
      statut: 'Annulée',
    });
    expect(rows[0]).not.toHaveProperty('inconnue');
    expect(rows[1].date_adhesion).toBe('01/01/2026');
    expect(rows[1]).not.toHaveProperty('departement');
  });

  it('reads comma files with a byte-order mark and CRLF lines', () => {
    const rows = records('\uFEFFcode_fidele,nom_complet\r\nFID-1,"Diallo, Awa"\r\n\r\n');
    expect(rows).toHaveLength(1);
    expect(rows[0]).toMatchObject({ code_fidele: 'FID-1', nom_complet: 'Diallo, Awa' });
  });

  it('a wrong separator guess leaves records with automatic values only', () => {
    const rows = records('code_fidele,"nom;complet"\nFID-1,Awa');
    expect(rows).toHaveLength(1);
    expect(rows[0]).toMatchObject({ code_fidele: '', date_adhesion: '22/11/2026' });
    expect(rows[0]).not.toHaveProperty('nom_complet');
  });

  it.each([
    ['', AUCUNE],
    ['\uFEFF', AUCUNE],
    ['\n \r\n', AUCUNE],
    ['Code fidèle;Nom et prénom\r\n', AUCUNE],
    ['Code fidèle;Nom et prénom\n\n  \n', AUCUNE],
  ])('%j reports %j', (text, message) => {
    expect(readCsvImport(module1, text)).toEqual({ ok: false, message });
  });

  it('reports a module formula that fails as an unreadable file', () => {
    const failing: ModuleDefinition = {
      ...module1,
      champs: [
        {
          cle: 'code',
          libelle: 'Code',
          type: 'texte',
          obligatoire: true,
          court: true,
          auto: () => {
            throw new Error('horloge indisponible');
          },
        },
      ],
    };
    expect(readCsvImport(failing, 'Code;Autre\n;x')).toEqual({ ok: false, message: ILLISIBLE });
  });
});

describe('export then import', () => {
  it('creates a copy of every record, multi-line and quoted texts intact', () => {
    const source = [
      {
        id: 'r1',
        code_fidele: 'FID-2026-0001',
        nom_complet: 'Awa "Maman" Diallo',
        telephone: '+225 07 00 00 00',
        cellule_quartier: 'Cocody; Angré',
        departement: 'Chorale & Louange',
        date_adhesion: '05/01/2025',
        taille_foyer: 4,
        montant_attendu: 50000,
        montant_verse: 12500,
        reste_a_payer: 37500,
        statut: 'Membre baptisé',
        observations: 'Prière pour la famille.\r\nVisite le 12/02 ; apporter "Bible".\nSuivi',
      },
      {
        id: 'r2',
        code_fidele: '',
        nom_complet: 'Jean Kouassi',
        telephone: '',
        cellule_quartier: '',
        departement: 'Jeunesse',
        date_adhesion: '',
        taille_foyer: 1,
        montant_attendu: 0,
        montant_verse: 0,
        reste_a_payer: 0,
        statut: 'Nouveau venu',
        observations: '',
      },
    ];
    const copies = records(csvExportText(module1, source));
    expect(copies).toHaveLength(2);
    const first: Record<string, unknown> = { ...source[0], est_exemple: false };
    delete first.id;
    expect(copies[0]).toEqual(first);
    expect(copies[1]).toMatchObject({
      code_fidele: '',
      date_adhesion: '22/11/2026',
      nom_complet: 'Jean Kouassi',
      observations: '',
    });
    expect(copies.every((r) => !('id' in r))).toBe(true);
  });
});

describe('formula-like texts and inch marks', () => {
  const module4 = moduleById('module4')!;

  it('come back exactly from an export, apostrophes taken off text fields only', () => {
    const source = {
      code_fidele: '=HYPERLINK("http://exemple.invalid";"Cliquez")',
      nom_complet: "'=déjà protégé",
      telephone: '+242 05 000 11 22',
      cellule_quartier: '@Cellule',
      departement: '\tJeunesse',
      date_adhesion: '05/01/2025',
      taille_foyer: 2,
      montant_attendu: 1500,
      montant_verse: 0,
      reste_a_payer: 1500,
      statut: '-',
      observations: '- Visite le 12/02\r\n- Prière\r\n=SOMME(A1:A9)',
    };
    const exported = csvExportText(module1, [source]);
    const cells = readCsvRows(exported.slice(1), ';').flat();
    expect(cells.filter((cell) => /^[=+\-@\t\r]/.test(cell))).toEqual([]);
    const [copy] = records(exported);
    expect(copy).toEqual({ ...source, est_exemple: false });
  });

  it('keeps a hand-typed apostrophe that guards nothing', () => {
    const [r] = records("Nom et prénom;Cellule / Quartier\n'Awa';'=x");
    expect(r).toMatchObject({ nom_complet: "'Awa'", cellule_quartier: '=x' });
  });

  it('reads one record per line of a hand-typed file with inch marks', () => {
    const rows = records(
      'Désignation précise;Quantité;Valeur unitaire\n' +
        'Enceinte 15" noire;2;85.000\n' +
        'Écran 24" Samsung;1;120 000\n' +
        '"Câble ""jack"" 6,35 mm";10;2.500',
      module4,
    );
    expect(rows.map((r) => [r.designation_bien, r.quantite_stock, r.valeur_stock])).toEqual([
      ['Enceinte 15" noire', 2, 170_000],
      ['Écran 24" Samsung', 1, 120_000],
      ['Câble "jack" 6,35 mm', 10, 25_000],
    ]);
  });
});

describe('importCsv', () => {
  const text = 'Code fidèle;Nom et prénom\nA;Un\nB;Deux\nC;Trois\nD;Quatre';

  it('refuses a reader', async () => {
    let saved = 0;
    const result = await importCsv(module1, text, false, async () => {
      saved += 1;
      return { ok: true };
    });
    expect(result).toEqual({
      ok: false,
      message: 'Rôle Lecteur : import CSV refusé.',
      importes: 0,
    });
    expect(saved).toBe(0);
  });

  it('saves in order and counts only the lines whose save succeeds', async () => {
    const seen: unknown[] = [];
    const result = await importCsv(module1, text, true, async (record) => {
      seen.push(record.code_fidele);
      if (record.code_fidele === 'B') return { ok: false };
      if (record.code_fidele === 'C') throw new Error('base fermée');
      return { ok: true };
    });
    expect(seen).toEqual(['A', 'B', 'C', 'D']);
    expect(result).toEqual({
      ok: true,
      message: '2 ligne(s) importée(s) depuis le fichier CSV.',
      importes: 2,
    });
  });

  it('stops on a file without data', async () => {
    const result = await importCsv(module1, 'Code fidèle', true, async () => ({ ok: true }));
    expect(result).toEqual({ ok: false, message: AUCUNE, importes: 0 });
  });
});

describe('csvTextFromBytes', () => {
  it('decodes UTF-8 (dropping the byte-order mark) and refuses other encodings', () => {
    expect(csvTextFromBytes(new TextEncoder().encode('\uFEFFNom;Fidèle'))).toEqual({
      ok: true,
      texte: 'Nom;Fidèle',
    });
    // "Fidèle" in Windows-1252: è is the single byte 0xE8.
    const latin1 = Uint8Array.from([0x46, 0x69, 0x64, 0xe8, 0x6c, 0x65]);
    expect(csvTextFromBytes(latin1)).toEqual({ ok: false, message: ILLISIBLE });
  });
});
