import { describe, expect, it, vi } from 'vitest';
import { catalogue, moduleById } from '../modules/catalogue';
import { withComputedFields } from '../modules/defaults';
import type { StoredRecord } from '../modules/types';
import { memoryStorage } from '../platform/storage';
import { recordDisplayLabel } from './displayLabel';
import { draftKey, readDraft, startingValues } from './drafts';
import { checkForm, checkQuickCreation, quickCreationFields } from './formCheck';
import { countLine, filterRecords, indicatorBasis, nextSort, sortRecords } from './listing';
import { narrowAlignment, narrowColumns } from './narrowTable';
import { recapLabel, recapText } from './recap';
import { allSelected, toggleAll } from './selection';
import { isLongValue, sheetLines } from './sheetLayout';
import { badgeColour, shortHeading, shortStatus } from './shortLabels';
import { remoteChannel, storeChannel, type MutationAnswer } from './writes';

const m = (id: string) => moduleById(id)!;

describe('search and filter', () => {
  const services = [
    {
      id: 'a',
      theme_predicateur: "Fête de l'Église",
      statut: 'Célébré',
      version_enregistrement: 3,
    },
    { id: 'b7f3', theme_predicateur: 'Veillée', statut: 'Planifié', version_enregistrement: 12 },
    { id: 'c', theme_predicateur: 'ÉGLISE en prière', statut: 'Planifié' },
  ];
  it.each([
    ['eglise', 'TOUS', ['a', 'c']],
    ['  ÉGLISE ', 'TOUS', ['a', 'c']],
    ['eglise', 'Planifié', ['c']],
    ['', 'Célébré', ['a']],
    ['', 'TOUS', ['a', 'b7f3', 'c']],
    ['12', 'TOUS', ['b7f3']],
    ['7f', 'TOUS', ['b7f3']],
    ['absent', 'TOUS', []],
  ])('search %j with filter %s', (search, filter, ids) => {
    expect(filterRecords(services, m('module2'), search, filter).map((r) => r.id)).toEqual(ids);
  });
});

describe('sorting', () => {
  const rows = [
    { id: '1', date_culte: '05/01/2026', effectif_presents: 9, type_culte: 'Étude biblique' },
    { id: '2', date_culte: '22/11/2025', effectif_presents: 100, type_culte: 'Culte dominical' },
    { id: '3', date_culte: '22/11/2025', effectif_presents: '', type_culte: 'Veillée de prière' },
  ];
  it.each([
    ['date_culte', 'asc', ['2', '3', '1']],
    ['date_culte', 'desc', ['1', '2', '3']],
    ['effectif_presents', 'asc', ['3', '1', '2']],
    ['effectif_presents', 'desc', ['2', '1', '3']],
    ['type_culte', 'asc', ['2', '1', '3']],
  ] as const)('by %s %s (numbers, dates year first, French text, stable)', (col, dir, ids) => {
    expect(sortRecords(rows, m('module2'), col, dir).map((r) => r.id)).toEqual(ids);
  });

  it('sorts amounts numerically and toggles direction on the same heading', () => {
    const gifts = [{ montant_verse: 900 }, { montant_verse: 10000 }, { montant_verse: '50' }];
    expect(
      sortRecords(gifts, m('module3'), 'montant_verse', 'asc').map((r) => r.montant_verse),
    ).toEqual(['50', 900, 10000]);
    expect(nextSort({ colonne: 'a', sens: 'asc' }, 'a')).toEqual({ colonne: 'a', sens: 'desc' });
    expect(nextSort({ colonne: 'a', sens: 'desc' }, 'b')).toEqual({ colonne: 'b', sens: 'asc' });
  });
});

describe('list heading and key figures', () => {
  const sample = { id: 's', est_exemple: true, montant_verse: 1000 };
  const real = { id: 'r', est_exemple: false, montant_verse: 5 };
  it('uses samples only when nothing else is listed', () => {
    expect(indicatorBasis([sample])).toEqual([sample]);
    expect(indicatorBasis([sample, real])).toEqual([real]);
  });
  it.each([
    [[], true, '0 élément'],
    [[sample], true, '1 élément (exemples)'],
    [[sample, real], false, '2 éléments · Lecture seule'],
  ])('count line %#', (rows, canWrite, line) => {
    expect(countLine(rows, canWrite)).toBe(line);
  });
});

describe('narrow table', () => {
  it('chooses the three columns of each register', () => {
    expect(catalogue.map((mod) => narrowColumns(mod))).toEqual([
      ['code_fidele', 'nom_complet', 'montant_attendu'],
      ['code_culte', 'date_culte', 'type_culte'],
      ['reference_recu', 'date_versement', 'montant_attendu'],
      ['reference_bien', 'date_achat', 'prix_unitaire'],
      ['reference_mvt', 'date_mvt', 'type_mouvement'],
    ]);
  });

  it('puts a status column last and an amount in place of the last column', () => {
    const mod = {
      ...m('module3'),
      colonnes: [
        'reference_recu',
        'statut',
        'date_versement',
        'nature_don',
        'mode_paiement',
        'montant_verse',
      ],
    };
    expect(narrowColumns(mod)).toEqual(['reference_recu', 'montant_verse', 'statut']);
  });

  it('aligns numbers right, statuses and dates centred', () => {
    const f = (cle: string) => m('module4').champs.find((x) => x.cle === cle);
    expect(
      ['prix_unitaire', 'quantite_stock', 'statut', 'date_achat', 'designation_bien'].map((c) =>
        narrowAlignment(f(c)),
      ),
    ).toEqual(['right', 'right', 'center', 'center', 'left']);
  });

  it.each([
    ['Statut culte', 'select', 'Statut'],
    ['Anything', 'statut', 'Statut'],
    ['N° reçu don', 'texte', 'Réf.'],
    ['Réf. inventaire', 'texte', 'Réf.'],
    ['Date réunion', 'date', 'Date'],
    ['Catégorie bien', 'select', 'Cat.'],
    ['Promesse / Prévu', 'montant', 'Promesse'],
    ['Montant reçu', 'montant', 'Montant'],
    ['Valeur unitaire', 'montant', 'Prix'],
    ['Engagement projet', 'montant', 'Engagement'],
    ['Cout (FCFA)', 'montant', 'Coût'],
    ['Nom et prénom', 'texte', 'Nom'],
    ['Désignation', 'texte', 'Désignation'],
    ['Ab cdefghijklmnop', 'texte', 'Ab cdefghijklmnop'],
  ] as const)('short heading of %j', (libelle, type, heading) => {
    expect(shortHeading({ libelle, type })).toBe(heading);
  });

  it.each([
    ['Encaissé', 'Versé', ''],
    ['Validé', 'Validé', 'vert'],
    ['Payé', 'Payé', 'vert'],
    ['Planifié', 'Planifié', 'orange'],
    ['Partiel', 'Partiel', 'orange'],
    ['À réparer', 'À réparer', 'orange'],
    ['En attente', 'En attente', 'orange'],
    ['Impayé', 'Retard', 'rouge'],
    ['Ouvrier / Serviteur', 'Ouvrier', ''],
    ['Membre baptisé', 'Membre', ''],
    ['Archivé', 'Clos', 'gris'],
    ['', '—', ''],
  ])('status %j: short %j, colour %j', (status, short, colour) => {
    expect(shortStatus(status)).toBe(short);
    expect(badgeColour(status)).toBe(colour);
  });
});

describe('record labels, sheet and selection', () => {
  it.each([
    [{ id: 'x', nom_complet: ' Frère Daniel ' }, 'Frère Daniel'],
    [{ id: 'x', designation: 'Loyer' }, 'Loyer'],
    [{ id: 'x', code_culte: 'CUL-1' }, 'x'],
    [{ reference_recu: 'REC-9' }, 'REC-9'],
    [{}, ''],
  ])('display label %#', (record, label) => {
    expect(recordDisplayLabel(record)).toBe(label);
  });

  it('pairs short items and gives long or lonely ones the full width', () => {
    const items = ['s1', 's2', 's3', 'L', 's4', 's5', 's6'].map((cle) => ({
      cle,
      long: cle === 'L',
    }));
    expect(sheetLines(items).map((line) => line.map((i) => i.cle).join('+'))).toEqual([
      's1+s2',
      's3',
      'L',
      's4+s5',
      's6',
    ]);
    expect(isLongValue('texte', 'x'.repeat(27))).toBe(true);
    expect(isLongValue('texte', 'x'.repeat(26))).toBe(false);
    expect(isLongValue('textarea', '')).toBe(true);
  });

  it('toggles the whole selection', () => {
    expect(allSelected(new Set(), [])).toBe(false);
    expect([...toggleAll(new Set(['a']), ['a', 'b'])]).toEqual(['a', 'b']);
    expect(toggleAll(new Set(['a', 'b']), ['a', 'b']).size).toBe(0);
    // Selected ids outside the list still count, as the selection survives filters.
    expect(allSelected(new Set(['z', 'y']), ['a', 'b'])).toBe(true);
  });
});

describe('form checks', () => {
  it('gives one message per field in order of the rules', () => {
    const errors = checkForm(m('module5'), {
      reference_mvt: 'CAI-1',
      date_mvt: '31/02/2026',
      code_fidele: '',
      type_mouvement: 'Entrée',
      rubrique_caisse: 'Soutien pastoral',
      designation: 'x',
      mode_paiement: 'Espèces',
      montant_mvt: -5,
      statut: 'Validé',
    });
    expect(errors).toEqual({
      date_mvt: "La date 31/02/2026 n'existe pas dans le calendrier.",
      code_fidele: 'Le champ «\u00A0Membre / Trésorier\u00A0» est obligatoire.',
      montant_mvt: 'Le champ «\u00A0Montant\u00A0» ne peut pas être négatif.',
    });
    expect(checkForm(m('module5'), { montant_mvt: '' }).montant_mvt).toBe(
      'Le champ «\u00A0Montant\u00A0» est obligatoire.',
    );
  });

  it('checks computed fields with their values filled in', () => {
    const values = {
      ...withComputedFields(m('module3'), {}),
      reference_recu: 'R',
      date_versement: '01/12/2026',
      code_fidele: 'Sœur Grâce',
      nature_don: 'Dîme mensuelle',
      mode_paiement: 'Wave',
      montant_attendu: 10,
      montant_verse: 20,
      statut: 'Encaissé',
    };
    expect(checkForm(m('module3'), values)).toEqual({});
  });

  it('lets the quick creation of a member show every required field it checks', () => {
    const fields = quickCreationFields(m('module1')).map((f) => f.cle);
    expect(fields).toEqual([
      'code_fidele',
      'nom_complet',
      'telephone',
      'cellule_quartier',
      'departement',
      'date_adhesion',
      'taille_foyer',
      'montant_attendu',
      'montant_verse',
    ]);
    expect(checkQuickCreation(m('module1'), { code_fidele: 'F', nom_complet: '' })).toBe(
      'Le champ «\u00A0Nom et prénom\u00A0» est obligatoire.',
    );
    expect(
      checkQuickCreation(m('module2'), {
        code_culte: 'C',
        date_culte: '1/1/2026',
      }),
    ).toBe('Date réunion : Format attendu : JJ/MM/AAAA (ex. 20/11/2026).');
  });
});

describe('drafts', () => {
  it('keys drafts by module and mode and ignores unreadable ones', () => {
    expect(draftKey('module3', false)).toBe('orvane-draft-module3-op');
    expect(draftKey('module3', true)).toBe('orvane-draft-module3-form');
    const storage = memoryStorage({
      a: '{"nom_complet":"Jean","telephone":""}',
      b: '{cassé',
      c: '[1]',
    });
    expect(readDraft(storage, 'b')).toEqual({});
    expect(readDraft(storage, 'c')).toEqual({});
    expect(readDraft(storage, 'absent')).toEqual({});
    expect(
      startingValues(
        { nom_complet: '', telephone: '+242', statut: 'Nouveau venu' },
        readDraft(storage, 'a'),
      ),
    ).toEqual({
      nom_complet: 'Jean',
      telephone: '+242',
      statut: 'Nouveau venu',
    });
  });
});

describe('recap', () => {
  it('lists filled fields and every amount with display values', () => {
    const record = withComputedFields(m('module3'), {
      reference_recu: 'REC-2026-0001',
      date_versement: '01/12/2026',
      code_fidele: 'Sœur Grâce',
      montant_attendu: 15000,
      montant_verse: '',
      statut: 'Encaissé',
    });
    expect(recapText(m('module3'), record, 'Église Béthel', 'FCFA')).toBe(
      [
        '*Église Béthel — Dîme / Offrande*',
        '- N° reçu don : REC-2026-0001',
        '- Date remise : 01/12/2026',
        '- Fidèle / Donateur : Sœur Grâce',
        '- Promesse / Prévu : 15\u00A0000\u00A0FCFA',
        '- Montant reçu : 0\u00A0FCFA',
        '- Solde promesse : 15\u00A0000\u00A0FCFA',
        '- Statut reçu : Encaissé',
      ].join('\n'),
    );
  });

  it.each([
    ['Montant (FCFA)', 'montant', 'Montant'],
    ['Témoins comptage &', 'observations', 'Témoins comptage'],
    ['Distance parcourue', 'distance_km', 'Kilométrage'],
    ['Nom  et   prénom', 'nom', 'Nom et prénom'],
  ])('cleans the label %j', (libelle, key, label) => {
    expect(recapLabel(key, libelle)).toBe(label);
  });
});

describe('write channels', () => {
  const record = { id: 'r1' } as StoredRecord;

  it('writes to the store on the main device and reports its failures as values', async () => {
    const store = {
      saveRecord: vi.fn().mockResolvedValueOnce(record).mockRejectedValueOnce(new Error('disque')),
      deleteRecords: vi.fn().mockResolvedValue(2),
    };
    const channel = storeChannel(store, 'pasteur', true);
    expect(await channel.save('t', { a: 1 })).toEqual({ ok: true, record });
    expect(store.saveRecord).toHaveBeenCalledWith('t', { a: 1 }, 'pasteur', true);
    const failed = await channel.save('t', {});
    expect(failed.ok).toBe(false);
    expect(await channel.remove('t', ['a', 'b'])).toEqual({ ok: true });
  });

  it.each([
    [
      { issue: 'conflit' },
      {
        ok: false,
        conflit: true,
        message: 'Conflit détecté : choisissez la version dans la fenêtre de résolution.',
      },
    ],
    [
      { issue: 'hors_ligne' },
      {
        ok: true,
        message:
          'Hors ligne : fiche enregistrée en brouillon et mise en attente de synchronisation.',
      },
    ],
    [
      { issue: 'accepte', message: 'Reçu.' },
      { ok: true, message: 'Reçu.' },
    ],
    [{ issue: 'refuse' }, { ok: false, message: "Enregistrement refusé par l'appareil maître." }],
    [
      { issue: 'refuse', message: 'Rôle Lecteur.' },
      { ok: false, message: 'Rôle Lecteur.' },
    ],
  ] as [MutationAnswer, object][])(
    'maps the answer %j of the main device',
    async (answer, expected) => {
      const send = vi.fn().mockResolvedValue(answer);
      const result = await remoteChannel(send).save(
        'caisse_eglise',
        { id: 'x', montant_mvt: 5 },
        3,
      );
      expect(result).toMatchObject(expected);
      const sent = send.mock.calls[0][0];
      expect(sent).toMatchObject({ type: 'upsert', table: 'caisse_eglise', base_version: 3 });
      expect(sent.record).toMatchObject({
        id: 'x',
        version_enregistrement: 4,
        est_formation: false,
        montant_mvt: 5,
      });
    },
  );

  it('sends one deletion per id and stops at the first refusal', async () => {
    const send = vi
      .fn()
      .mockResolvedValueOnce({ issue: 'accepte' })
      .mockResolvedValueOnce({ issue: 'hors_ligne' })
      .mockResolvedValueOnce({ issue: 'refuse' });
    const result = await remoteChannel(send).remove('t', ['a', 'b', 'c', 'd']);
    expect(result).toEqual({ ok: false, message: "Suppression refusée par l'appareil maître." });
    expect(send.mock.calls.map((c) => c[0].id)).toEqual(['a', 'b', 'c']);
  });
});
