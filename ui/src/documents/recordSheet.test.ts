import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { moduleById } from '../modules/catalogue';
import { setClock } from '../platform/clock';
import { isPaymentDocument } from './paymentDocument';
import { buildRecordSheet, receiptAmount } from './recordSheet';
import { testField, testModule, testSettings } from './testFixtures';

let restore: () => void;
beforeEach(() => {
  restore = setClock(() => new Date(2026, 11, 14, 10, 0, 0));
});
afterEach(() => restore());

const caisse = moduleById('module5')!;
const dimes = moduleById('module3')!;
const structure = testSettings();

const cashRecord = {
  id: 'abcdef0123456789',
  reference_mvt: 'CAI-SNC-401',
  date_mvt: '22/11/2026',
  type_mouvement: 'Entrée',
  designation: 'Quête',
  montant_mvt: 193500,
  statut: 'Encaissé',
  observations: '',
};

describe('buildRecordSheet', () => {
  it('gives a cash-box sheet its boxes, header texts and the amount in words', () => {
    const d = buildRecordSheet({
      module: caisse,
      structure,
      record: cashRecord,
      titre: caisse.objetCentral,
      orientation: 'portrait',
    });
    expect(d.titre).toBe('Opération caisse église');
    expect(d.sousTitre).toBe(
      'Caisse, dépenses et solidarité — Document officiel Portrait (A4 vertical)',
    );
    expect(d.reference).toBe('CAI-SNC-401');
    expect(d.dateDocument).toBe('14/12/2026');
    expect(d.signable).toBe(true);
    expect(d.entetes).toEqual([]);
    expect(d.pairesFiche).toHaveLength(caisse.champs.length);
    const amount = d.pairesFiche!.find((b) => b.estMontant)!;
    expect(amount).toMatchObject({ valeur: '193\u00A0500\u00A0FCFA', pleineLargeur: false });
    const notes = d.pairesFiche!.at(-1)!;
    expect(notes).toMatchObject({ valeur: '—', pleineLargeur: true });
    expect(d.mentionSommeEnLettres).toBe('Cent quatre-vingt-treize mille cinq cents francs CFA');
  });

  it.each([
    ['a zero amount', { montant_mvt: 0 }],
    ['an unreadable amount', { montant_mvt: 'abc' }],
    ['a negative amount', { montant_mvt: -500 }],
  ])('leaves the amount box out for %s', (_, change) => {
    const d = buildRecordSheet({
      module: caisse,
      structure,
      record: { ...cashRecord, ...change },
      titre: caisse.objetCentral,
      orientation: 'landscape',
    });
    expect(d.mentionSommeEnLettres).toBeUndefined();
  });

  it('gives a tithe sheet no amount box: neither its wording nor its table is about payment', () => {
    const d = buildRecordSheet({
      module: dimes,
      structure,
      record: { id: 'r1', reference_recu: 'REC-1', montant_verse: 45000 },
      titre: dimes.objetCentral,
      orientation: 'portrait',
    });
    expect(d.mentionSommeEnLettres).toBeUndefined();
    expect(d.pairesFiche!.find((b) => b.libelle === 'Montant reçu')?.valeur).toBe(
      '45\u00A0000\u00A0FCFA',
    );
  });

  it('names the amount in the church currency and shows computed fields', () => {
    const m = testModule(
      [
        testField('code', 'texte'),
        testField('montant_attendu', 'montant'),
        testField('montant_verse', 'montant'),
        {
          ...testField('reste_a_payer', 'calcule'),
          calcule: (r) => Number(r.montant_attendu) - Number(r.montant_verse),
        },
      ],
      [],
      { table: 'versements' },
    );
    const d = buildRecordSheet({
      module: m,
      structure: testSettings({ devise: 'EUR' }),
      record: { id: '0123456789', montant_attendu: 300, montant_verse: 0 },
      titre: 'Reçu',
      orientation: 'portrait',
    });
    expect(d.reference).toBe('01234567');
    expect(d.pairesFiche!.map((b) => b.valeur)).toEqual([
      '—',
      '300\u00A0EUR',
      '0\u00A0EUR',
      '300\u00A0EUR',
    ]);
    // montant_verse comes first among the preferred keys but holds 0.
    expect(d.mentionSommeEnLettres).toBe('Trois cents euros');
  });

  it.each([
    [48, false],
    [49, true],
  ])('a value of %i characters takes the full width: %s', (length, full) => {
    const m = testModule([testField('libelle_long', 'texte')], []);
    const d = buildRecordSheet({
      module: m,
      structure,
      record: { id: 'x', libelle_long: 'a'.repeat(length) },
      titre: 'Élément',
      orientation: 'portrait',
    });
    expect(d.pairesFiche![0].pleineLargeur).toBe(full);
  });
});

describe('receiptAmount', () => {
  it('prefers the listed keys, then the first positive amount field', () => {
    const m = testModule(
      [testField('frais_dossier', 'montant'), testField('montant_total', 'montant')],
      [],
    );
    expect(receiptAmount(m, { frais_dossier: 10, montant_total: 20 })).toBe(20);
    expect(receiptAmount(m, { frais_dossier: 10, montant_total: 0 })).toBe(10);
    expect(receiptAmount(m, { frais_dossier: '', montant_total: 'x' })).toBeNull();
  });
});

describe('isPaymentDocument', () => {
  it.each([
    ['Dîme / Offrande Dîme / Offrande', 'dimes_offrandes', false],
    ['Opération caisse église', 'caisse_eglise', true],
    ['Fidèle / Membre', 'fideles_eglise', false],
    ['Quittance LOYER', 'x', true],
    ['Reçu', 'x', true],
    ['Décharge', 'x', true],
    ['Indemnités', 'x', true],
  ])('%s / %s → %s', (text, table, expected) => {
    expect(isPaymentDocument(text, table)).toBe(expected);
  });
});
