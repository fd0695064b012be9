import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import type { ModuleDefinition } from '../modules/types';
import { moduleById } from '../modules/catalogue';
import { setClock } from '../platform/clock';
import { csvExportText } from './csvExport';
import {
  csvImportMessage,
  csvTextFromBytes,
  importAccepted,
  previewCsvImport,
  previewSummary,
  refusedLinesCsv,
} from './csvImport';
import { readCsvRows } from './csvRows';

const module1 = moduleById('module1')!;
const AUCUNE = 'Le fichier CSV ne contient aucune donnée à importer.';
const ILLISIBLE = "Impossible de lire ce fichier CSV. Vérifiez l'encodage UTF-8 et les colonnes.";

let restoreClock: () => void;
beforeEach(() => {
  restoreClock = setClock(() => new Date(2026, 10, 22, 10, 0, 0, 4821));
});
afterEach(() => restoreClock());

/** A member line's required cells, for tests that look at other columns. */
const MEMBER = {
  heads: 'Nom et prénom;Téléphone;Cellule / Quartier;Ministère / Groupe;Statut spirituel',
  cells: 'Awa Diallo;+242 06 000 00 01;Cellule Sion;Jeunesse;Nouveau venu',
};

function preview(text: string, module: ModuleDefinition = module1) {
  const reading = previewCsvImport(module, text);
  if (!reading.ok) throw new Error(reading.message);
  return reading.apercu;
}

/** The records of the accepted lines; fails when a line is refused. */
function records(text: string, module: ModuleDefinition = module1) {
  const apercu = preview(text, module);
  expect(apercu.refusees).toEqual([]);
  return apercu.acceptees.map((a) => a.enregistrement);
}

describe('previewCsvImport', () => {
  it.each([
    ['code fidèle;Nom et prénom', 'through the label'],
    ['CODE_FIDELE;nom_complet', 'through the key'],
    ['  Code Fidèle ;NOM ET PRÉNOM', 'ignoring case and blanks'],
  ])('matches heads %j %s', (heads) => {
    const [r] = records(`${heads};${MEMBER.heads}\nFID-1;Awa Diallo;${MEMBER.cells}`);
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
  ])('reads the amount cell %j as %d', (cell, expected) => {
    const [r] = records(
      `Engagement projet;Déjà honoré;${MEMBER.heads}\n"${cell}";0;${MEMBER.cells}`,
    );
    expect(r.montant_attendu).toBe(expected);
  });

  it.each([
    ['2,5', 3],
    ['1.500', 1500],
    ['4', 4],
  ])('reads the count cell %j as %d', (cell, expected) => {
    const [r] = records(`Personnes au foyer;${MEMBER.heads}\n${cell};${MEMBER.cells}`);
    expect(r.taille_foyer).toBe(expected);
  });

  it('recomputes computed fields and fills empty cells with automatic values (a code is left to the store)', () => {
    const [r] = records(
      `Code fidèle;Engagement projet;Déjà honoré;Reste engagé;Date accueil / baptême;${MEMBER.heads}\n;5000;1 500;999;;${MEMBER.cells}`,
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

  it.each([
    [
      'beaucoup',
      "«\u00A0Engagement projet\u00A0» : «\u00A0beaucoup\u00A0» n'est pas un nombre lisible.",
    ],
    ['12a5', "«\u00A0Engagement projet\u00A0» : «\u00A012a5\u00A0» n'est pas un nombre lisible."],
    ['-300', 'Le champ «\u00A0Engagement projet\u00A0» ne peut pas être négatif.'],
  ])('refuses the amount cell %j', (cell, reason) => {
    const apercu = preview(`Engagement projet;${MEMBER.heads}\n${cell};${MEMBER.cells}`);
    expect(apercu.acceptees).toEqual([]);
    expect(apercu.refusees).toEqual([
      { ligne: 2, cellules: [cell, ...MEMBER.cells.split(';')], raisons: [reason] },
    ]);
  });

  it('refuses empty required fields, impossible dates and values outside the choices, line by line', () => {
    const apercu = preview(
      'Inconnue;Nom et prénom;Téléphone;Cellule / Quartier;Date accueil / baptême;Ministère / Groupe;Statut spirituel\n' +
        'x;Awa;01;Sion;31/02/2026;Hors liste;Annulée;extra\n' +
        '\n' +
        'y;Paul;02;Béthel;01/01/2026;jeunesse;NOUVEAU VENU\n' +
        'z;;03;Shalom;;Diaconat;',
    );
    expect(apercu.lignesLues).toBe(3);
    expect(apercu.colonnesIgnorees).toEqual(['Inconnue']);
    expect(apercu.refusees.map((r) => [r.ligne, r.raisons])).toEqual([
      [
        2,
        [
          '«\u00A0Ministère / Groupe\u00A0» : «\u00A0Hors liste\u00A0» ne fait pas partie des choix.',
          '«\u00A0Statut spirituel\u00A0» : «\u00A0Annulée\u00A0» ne fait pas partie des choix.',
          "«\u00A0Date accueil / baptême\u00A0» : La date 31/02/2026 n'existe pas dans le calendrier.",
        ],
      ],
      [
        5,
        [
          'Le champ «\u00A0Nom et prénom\u00A0» est obligatoire.',
          'Le champ «\u00A0Statut spirituel\u00A0» est obligatoire.',
        ],
      ],
    ]);
    // A list's value is taken in the list's spelling; a short line leaves its cells empty.
    expect(apercu.acceptees).toHaveLength(1);
    expect(apercu.acceptees[0].ligne).toBe(4);
    expect(apercu.acceptees[0].enregistrement).toMatchObject({
      departement: 'Jeunesse',
      statut: 'Nouveau venu',
      date_adhesion: '01/01/2026',
    });
    expect(apercu.acceptees[0].enregistrement).not.toHaveProperty('inconnue');
    expect(previewSummary(apercu)).toBe(
      '3 lignes lues · 1 ligne prête à importer · 2 lignes refusées',
    );
  });

  it('gives a column the file lacks the default of a new record', () => {
    const [r] = records('Nom et prénom;Téléphone;Cellule / Quartier\nAwa;01;Sion');
    expect(r).toMatchObject({
      departement: 'Assemblée générale',
      statut: 'Membre baptisé',
      date_adhesion: '22/11/2026',
      montant_attendu: 0,
      reste_a_payer: 0,
    });
  });

  it('writes the refused lines back as a CSV with their line numbers and reasons', () => {
    const apercu = preview(`${MEMBER.heads}\n;02;Sion;Jeunesse;Nouveau venu\n${MEMBER.cells}`);
    const lines = refusedLinesCsv(apercu).split('\r\n');
    expect(lines[0]).toBe(`\uFEFF${MEMBER.heads};Motif du refus`);
    expect(lines.slice(1)).toEqual([
      ';02;Sion;Jeunesse;Nouveau venu;Ligne 2 : Le champ «\u00A0Nom et prénom\u00A0» est obligatoire.',
    ]);
    // Corrected and imported again, the reason column is ignored.
    const fixed = previewCsvImport(module1, lines.join('\n').replace(';02;', 'Awa;02;'));
    expect(fixed.ok && fixed.apercu.acceptees.length).toBe(1);
  });

  it('resolves a member named in a reference cell to the member code', () => {
    const module3 = moduleById('module3')!;
    const reading = previewCsvImport(
      module3,
      'Fidèle / Donateur;Montant reçu;Promesse / Prévu\nSœur Ruth;5000;5000\nInconnu;1;1',
      (_field, cell) => (cell === 'Sœur Ruth' ? 'FID-2026-0007' : cell),
    );
    expect(reading.ok && reading.apercu.acceptees.map((a) => a.enregistrement.code_fidele)).toEqual(
      ['FID-2026-0007', 'Inconnu'],
    );
  });

  it('reads comma files with a byte-order mark and CRLF lines', () => {
    const rows = records(
      '\uFEFFcode_fidele,nom_complet,telephone,cellule_quartier\r\nFID-1,"Diallo, Awa",01,Sion\r\n\r\n',
    );
    expect(rows).toHaveLength(1);
    expect(rows[0]).toMatchObject({ code_fidele: 'FID-1', nom_complet: 'Diallo, Awa' });
  });

  it('a wrong separator guess reads no known column: every line is refused, nothing written', () => {
    const apercu = preview('code_fidele,"nom;complet"\nFID-1,Awa');
    expect(apercu.colonnesIgnorees).toEqual(['code_fidele,"nom', 'complet"']);
    expect(apercu.acceptees).toEqual([]);
    expect(apercu.refusees[0].raisons[0]).toBe(
      'Le champ «\u00A0Nom et prénom\u00A0» est obligatoire.',
    );
  });

  it.each([
    ['', AUCUNE],
    ['\uFEFF', AUCUNE],
    ['\n \r\n', AUCUNE],
    ['Code fidèle;Nom et prénom\r\n', AUCUNE],
    ['Code fidèle;Nom et prénom\n\n  \n', AUCUNE],
  ])('%j reports %j', (text, message) => {
    expect(previewCsvImport(module1, text)).toEqual({ ok: false, message });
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
    expect(previewCsvImport(failing, 'Code;Autre\n;x')).toEqual({ ok: false, message: ILLISIBLE });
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
        telephone: '+225 05 11 22 33',
        cellule_quartier: 'Yopougon',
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
      cellule_quartier: '\t@Cellule',
      departement: 'Jeunesse',
      date_adhesion: '05/01/2025',
      taille_foyer: 2,
      montant_attendu: 1500,
      montant_verse: 0,
      reste_a_payer: 1500,
      statut: 'Nouveau venu',
      observations: '- Visite le 12/02\r\n- Prière\r\n=SOMME(A1:A9)',
    };
    const exported = csvExportText(module1, [source]);
    const cells = readCsvRows(exported.slice(1), ';').flat();
    expect(cells.filter((cell) => /^[=+\-@\t\r]/.test(cell))).toEqual([]);
    const [copy] = records(exported);
    expect(copy).toEqual({ ...source, est_exemple: false });
  });

  it('keeps a hand-typed apostrophe that guards nothing', () => {
    const [r] = records("Nom et prénom;Cellule / Quartier;Téléphone\n'Awa';'=x;01");
    expect(r).toMatchObject({ nom_complet: "'Awa'", cellule_quartier: '=x' });
  });

  it('reads one record per line of a hand-typed file with inch marks', () => {
    const rows = records(
      'Désignation précise;Quantité;Valeur unitaire;Gardien / Responsable\n' +
        'Enceinte 15" noire;2;85.000;FID-1\n' +
        'Écran 24" Samsung;1;120 000;FID-1\n' +
        '"Câble ""jack"" 6,35 mm";10;2.500;FID-1',
      module4,
    );
    expect(rows.map((r) => [r.designation_bien, r.quantite_stock, r.valeur_stock])).toEqual([
      ['Enceinte 15" noire', 2, 170_000],
      ['Écran 24" Samsung', 1, 120_000],
      ['Câble "jack" 6,35 mm', 10, 25_000],
    ]);
  });
});

describe('importAccepted', () => {
  it('saves in order, skips the lines whose save fails or throws, and answers what it created', async () => {
    const apercu = preview(
      `Code fidèle;${MEMBER.heads}\nA;${MEMBER.cells}\nB;${MEMBER.cells}\nC;${MEMBER.cells}\nD;${MEMBER.cells}`,
    );
    const seen: unknown[] = [];
    const result = await importAccepted(apercu.acceptees, async (record) => {
      seen.push(record.code_fidele);
      if (record.code_fidele === 'B') return { ok: false };
      if (record.code_fidele === 'C') throw new Error('base fermée');
      return { ok: true, record: `id-${String(record.code_fidele)}` };
    });
    expect(seen).toEqual(['A', 'B', 'C', 'D']);
    expect(result).toEqual({ crees: ['id-A', 'id-D'], echecs: 2 });
    expect(csvImportMessage(result.crees.length)).toBe('2 lignes importées depuis le fichier CSV.');
    expect(csvImportMessage(1)).toBe('1 ligne importée depuis le fichier CSV.');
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
