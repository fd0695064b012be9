import { describe, expect, it, vi } from 'vitest';
import { catalogue, moduleById } from '../modules/catalogue';
import { withComputedFields } from '../modules/defaults';
import type { StoredRecord } from '../modules/types';
import { memoryStorage } from '../platform/storage';
import { recordDisplayLabel } from './displayLabel';
import { deletedMessage, deletionLabel, recordName, referenceWarning } from './deletion';
import { draftKey, readDraft, startingValues } from './drafts';
import {
  checkForm,
  checkQuickCreation,
  errorsAfterChange,
  firstInvalidField,
  quickCreationFields,
  unconfirmedFreeText,
} from './formCheck';
import {
  countLine,
  filterRecords,
  indicatorBasis,
  nextSort,
  samplesLeftOut,
  sortRecords,
} from './listing';
import {
  columnTotal,
  narrowAlignment,
  phoneColumns,
  totalsHeading,
  wideColumns,
} from './listColumns';
import { recapLabel, recapRecipient, recapText } from './recap';
import { allSelected, toggleAll } from './selection';
import { isLongValue, recordDatesLine, sheetLines } from './sheetLayout';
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

  it.each([
    ['soeur', ['s1', 's2']],
    ['SŒUR', ['s1', 's2']],
    ['d’accueil', ['s2']],
  ])('folds ligatures and look-alike signs: %j', (search, ids) => {
    const members = [
      { id: 's1', nom_complet: 'Sœur Ruth Mpassi' },
      { id: 's2', nom_complet: 'Soeur Marthe', cellule_quartier: "Cellule d'accueil" },
      { id: 'f', nom_complet: 'Frère Paul' },
    ];
    expect(filterRecords(members, m('module1'), search, 'TOUS').map((r) => r.id)).toEqual(ids);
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
    [[sample, real], false, '2 éléments dont 1 exemple · Lecture seule'],
    [[sample, sample, real], true, '3 éléments dont 2 exemples'],
    [[real, real], true, '2 éléments'],
  ])('count line %#', (rows, canWrite, line) => {
    expect(countLine(rows, canWrite)).toBe(line);
  });

  it('says the key figures leave samples out only when real records are listed beside them', () => {
    expect(samplesLeftOut([sample, real])).toBe(true);
    expect(samplesLeftOut([sample])).toBe(false);
    expect(samplesLeftOut([real])).toBe(false);
  });
});

describe('narrow table', () => {
  it('shows on phones what a person checks: members their status, gifts what was received, the cash box its direction', () => {
    expect(catalogue.map((mod) => phoneColumns(mod))).toEqual([
      ['code_fidele', 'nom_complet', 'statut'],
      ['code_culte', 'date_culte', 'type_culte'],
      ['reference_recu', 'code_fidele', 'montant_verse'],
      ['reference_bien', 'date_achat', 'prix_unitaire'],
      ['reference_mvt', 'type_mouvement', 'montant_mvt'],
    ]);
  });

  it('adds the main amount and the status to the wide list when they are not listed', () => {
    expect(wideColumns(m('module5'))).toEqual([
      'reference_mvt',
      'date_mvt',
      'type_mouvement',
      'rubrique_caisse',
      'designation',
      'mode_paiement',
      'montant_mvt',
      'statut',
    ]);
    expect(wideColumns(m('module1')).slice(-2)).toEqual(['montant_attendu', 'statut']);
  });

  it('totals an amount column, and balances the cash box: entries in, exits out', () => {
    const cash = m('module5').champs.find((f) => f.cle === 'montant_mvt')!;
    const rows = [
      { type_mouvement: 'Entrée', montant_mvt: 193500 },
      { type_mouvement: 'Sortie', montant_mvt: 95000 },
      { type_mouvement: 'Sortie', montant_mvt: '30 000' },
    ];
    expect(columnTotal(cash, rows)).toBe(68500);
    expect(totalsHeading([cash], 3)).toBe('Solde (3)');
    const received = m('module3').champs.find((f) => f.cle === 'montant_verse')!;
    expect(columnTotal(received, [{ montant_verse: 45000 }, { montant_verse: 0.333 }])).toBe(
      45000.33,
    );
    expect(totalsHeading([received], 2)).toBe('Total (2)');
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

  it('says when a record was written and changed, in local time', () => {
    const at = (y: number, mo: number, d: number, h: number, mi: number) =>
      new Date(y, mo - 1, d, h, mi).toISOString();
    expect(
      recordDatesLine({ cree_le: at(2026, 11, 22, 14, 5), modifie_le: at(2026, 11, 22, 14, 5) }),
    ).toBe('Créée le 22/11/2026 à 14:05');
    expect(
      recordDatesLine({ cree_le: at(2026, 11, 22, 14, 5), modifie_le: at(2026, 11, 24, 9, 12) }),
    ).toBe('Créée le 22/11/2026 à 14:05 · modifiée le 24/11/2026 à 09:12');
    expect(recordDatesLine({ cree_le: 'n/a' })).toBe('');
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

  it('names the first refused field in form order, and drops each error once its field is fixed', () => {
    const cash = m('module5');
    const errors = checkForm(cash, { date_mvt: 'x', montant_mvt: -1, designation: '' });
    expect(firstInvalidField(cash, errors)).toBe('reference_mvt');
    const fixed = errorsAfterChange(cash, errors, { montant_mvt: 2500 }, 'montant_mvt');
    expect(fixed).not.toHaveProperty('montant_mvt');
    expect(fixed).toHaveProperty('designation');
    // A field still wrong keeps an error, updated to what is wrong now.
    const still = errorsAfterChange(cash, errors, { date_mvt: '' }, 'date_mvt');
    expect(still.date_mvt).toBe('Le champ «\u00A0Date opération\u00A0» est obligatoire.');
    // A field without an error is left alone while it is typed.
    expect(errorsAfterChange(cash, {}, { designation: '' }, 'designation')).toEqual({});
  });

  it('refuses a member field holding a name of nobody until it is kept as free text', () => {
    const gifts = m('module3');
    const message = unconfirmedFreeText(' Mbou ', 'Fidèle / Membre');
    expect(message).toBe(
      '«\u00A0Mbou\u00A0» ne correspond à aucune fiche Fidèle / Membre : créez la fiche ou gardez le texte libre.',
    );
    const errors = checkForm(gifts, { code_fidele: 'Mbou' }, { code_fidele: message });
    expect(errors.code_fidele).toBe(message);
    expect(firstInvalidField(gifts, errors)).toBe('reference_recu');
    expect(
      errorsAfterChange(gifts, errors, { code_fidele: 'Mboua' }, 'code_fidele', {
        code_fidele: 'x',
      }).code_fidele,
    ).toBe('x');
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

  it('leaves private notes out of the recap, whatever the register', () => {
    for (const mod of catalogue) {
      const notes = mod.champs.filter((f) => f.prive);
      expect(notes.map((f) => f.cle)).toEqual(['observations']);
      const text = recapText(
        mod,
        { observations: 'Prière pour la guérison de sa mère' },
        'É',
        'FCFA',
      );
      expect(text).not.toContain('guérison');
    }
    const member = { nom_complet: 'Sœur Ruth', observations: 'Suivi pastoral : deuil récent' };
    expect(recapText(m('module1'), member, 'Église', 'FCFA')).toContain(
      '- Nom et prénom : Sœur Ruth',
    );
  });

  it.each([
    ['+242 06 512 34 56', '242065123456'],
    ['06 512 34 56', '242065123456'],
    ['00242 05 347 81 20', '242053478120'],
    ['', undefined],
    ['12', undefined],
  ])('sends a member recap to the member: %j', (telephone, expected) => {
    expect(recapRecipient(m('module1'), { telephone }, '+242')).toBe(expected);
  });

  it('sends other recaps to nobody: the person picks the chat', () => {
    expect(recapRecipient(m('module3'), { code_fidele: 'FID-SNC-001' }, '+242')).toBeUndefined();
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

describe('deletion texts', () => {
  it.each([
    [
      'module1',
      { id: 'u1', code_fidele: 'FID-SNC-002', nom_complet: 'Sœur Grâce' },
      'Sœur Grâce (FID-SNC-002)',
    ],
    ['module3', { id: 'u2', reference_recu: 'DIM-SNC-201' }, 'DIM-SNC-201'],
    [
      'module5',
      { id: 'u3', reference_mvt: 'CAI-SNC-402', designation: 'Loyer' },
      'Loyer (CAI-SNC-402)',
    ],
    ['module2', { id: 'u4' }, 'cette fiche Culte / Réunion'],
  ])('names a %s record without its internal identifier', (id, record, name) => {
    expect(recordName(m(id), record)).toBe(name);
  });

  it('names one record, or counts the selection with agreement', () => {
    expect(deletionLabel(m('module3'), [{ id: 'x', reference_recu: 'DIM-1' }])).toBe(
      '«\u00A0DIM-1\u00A0»',
    );
    expect(deletionLabel(m('module3'), [{ id: 'x' }, { id: 'y' }])).toBe(
      'les 2 éléments sélectionnés',
    );
    expect(deletedMessage(1)).toBe('1 élément supprimé définitivement.');
    expect(deletedMessage(3)).toBe('3 éléments supprimés définitivement.');
  });

  it('warns with the count of records that point to the deleted members', () => {
    expect(referenceWarning([], 1)).toBeNull();
    expect(referenceWarning([{ module: m('module3'), nombre: 1 }], 1)).toBe(
      "Attention : 1 enregistrement d'un autre registre fait référence à cette fiche (Dîmes & Dons : 1). Il gardera son code, sans son nom.",
    );
    expect(
      referenceWarning(
        [
          { module: m('module2'), nombre: 1 },
          { module: m('module3'), nombre: 2 },
        ],
        2,
      ),
    ).toBe(
      "Attention : 3 enregistrements d'autres registres font référence à ces fiches (Cultes : 1, Dîmes & Dons : 2). Ils garderont leur code, sans leur nom.",
    );
  });
});
