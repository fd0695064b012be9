import { afterEach, describe, expect, it } from 'vitest';
import { catalogue, moduleById, moduleByTable, moduleTables } from './catalogue';
import { newRecordDefaults, withComputedFields } from './defaults';
import { setClock } from '../platform/clock';

function indicator(moduleId: string, libelle: string, records: Record<string, unknown>[]) {
  const m = moduleById(moduleId)!;
  const ind = m.indicateurs.find((i) => i.libelle === libelle);
  if (!ind) throw new Error(`indicateur absent : ${libelle}`);
  return ind.formule(records);
}

function samplesOf(moduleId: string) {
  const m = moduleById(moduleId)!;
  return m.exemples.map((e) => withComputedFields(m, { ...e }));
}

describe('catalogue', () => {
  let restore: (() => void) | undefined;
  afterEach(() => restore?.());

  it('lists the five registers in order with their tables', () => {
    expect(catalogue.map((m) => [m.id, m.table, m.nomCourt])).toEqual([
      ['module1', 'fideles_eglise', 'Fidèles'],
      ['module2', 'cultes_evenements', 'Cultes'],
      ['module3', 'dimes_offrandes', 'Dîmes & Dons'],
      ['module4', 'materiel_eglise', 'Matériel'],
      ['module5', 'caisse_eglise', 'Caisse'],
    ]);
    expect(moduleTables).toHaveLength(5);
    expect(moduleByTable('caisse_eglise')?.id).toBe('module5');
    expect(moduleByTable('comptes')).toBeUndefined();
  });

  it('keeps every definition consistent: columns, sort key and references name real fields', () => {
    for (const m of catalogue) {
      const keys = new Set(m.champs.map((f) => f.cle));
      expect(keys.size).toBe(m.champs.length);
      expect(m.colonnes).toHaveLength(6);
      for (const c of m.colonnes) expect(keys.has(c)).toBe(true);
      expect(keys.has(m.triDefaut.colonne)).toBe(true);
      expect(m.parametres).toEqual([]);
      expect(m.exemples).toHaveLength(3);
      for (const f of m.champs) {
        if (f.type === 'reference') expect(moduleTables).toContain(f.reference);
        if (f.type === 'select' || f.type === 'statut')
          expect(f.options?.length).toBeGreaterThan(0);
      }
      for (const e of m.exemples) for (const k of Object.keys(e)) expect(keys.has(k)).toBe(true);
    }
  });

  it('proposes the next automatic code of the year among the records held', () => {
    restore = setClock(() => new Date(2026, 11, 14, 10, 0, 0));
    expect(catalogue.map((m) => m.champs[0].auto?.([]))).toEqual([
      'FID-2026-0001',
      'CUL-2026-0001',
      'REC-2026-0001',
      'MAT-2026-0001',
      'CAI-2026-0001',
    ]);
    const held = [
      { code_fidele: 'FID-2026-0041' },
      { code_fidele: 'FID-2025-0900' },
      { code_fidele: 'FID-SNC-001' },
    ];
    expect(catalogue[0].champs[0].auto?.(held)).toBe('FID-2026-0042');
    // A CSV line knows no records: its code is numbered by the record store.
    expect(catalogue[0].champs[0].auto?.()).toBe('');
    expect(catalogue.map((m) => m.champs[0].prefixe)).toEqual(['FID', 'CUL', 'REC', 'MAT', 'CAI']);
  });

  it('fills a new record: auto values, today for dates, first option, else empty', () => {
    restore = setClock(() => new Date(2026, 0, 5, 9, 30));
    const d = newRecordDefaults(moduleById('module5')!);
    expect(d.date_mvt).toBe('05/01/2026');
    expect(d.type_mouvement).toBe('Entrée');
    expect(d.statut).toBe('Validé');
    expect(d.designation).toBe('');
    expect(d.montant_mvt).toBe('');
    expect(String(d.reference_mvt)).toMatch(/^CAI-2026-\d{4}$/);
  });

  it.each([
    [{ montant_attendu: 120000, montant_verse: 90000 }, 30000],
    [{ montant_attendu: 1000, montant_verse: 5000 }, 0],
    [{ montant_attendu: '', montant_verse: 'abc' }, 0],
    [{ montant_attendu: '2500', montant_verse: undefined }, 2500],
    [{}, 0],
  ])('computes the remaining promise clamped at zero: %o', (record, expected) => {
    const m = moduleById('module3')!;
    expect(withComputedFields(m, record).reste_a_payer).toBe(expected);
  });

  it('computes the stock value and never goes negative', () => {
    const m = moduleById('module4')!;
    expect(withComputedFields(m, { quantite_stock: 180, prix_unitaire: 5500 }).valeur_stock).toBe(
      990000,
    );
    expect(withComputedFields(m, { quantite_stock: -2, prix_unitaire: 100 }).valeur_stock).toBe(0);
    expect(withComputedFields(m, { quantite_stock: 'x', prix_unitaire: 100 }).valeur_stock).toBe(0);
  });

  it('evaluates the sample indicators', () => {
    const m1 = samplesOf('module1');
    expect(m1.map((r) => r.reste_a_payer)).toEqual([30000, 0, 0]);
    expect(indicator('module1', 'Reste à recouvrer', m1)).toBe(30000);
    expect(indicator('module1', 'Fidèles (Membre baptisé)', m1)).toBe(1);
    expect(indicator('module4', 'Valeur totale du stock', samplesOf('module4'))).toBe(1865000);
    const m5 = samplesOf('module5');
    expect(indicator('module5', 'Total entrées', m5)).toBe(193500);
    expect(indicator('module5', 'Total sorties', m5)).toBe(125000);
    expect(indicator('module5', 'Solde net', m5)).toBe(68500);
    expect(indicator('module5', 'Caisse (Validé)', m5)).toBe(1);
  });

  it('reads the direction of a cash movement in any case, empty counting as an exit', () => {
    const rows = [
      { type_mouvement: 'ENTRÉE', montant_mvt: 100 },
      { type_mouvement: 'entrée', montant_mvt: 10 },
      { type_mouvement: '', montant_mvt: 1 },
      { montant_mvt: 1000 },
    ];
    expect(indicator('module5', 'Total entrées', rows)).toBe(110);
    expect(indicator('module5', 'Total sorties', rows)).toBe(1001);
    expect(indicator('module5', 'Solde net', rows)).toBe(-891);
  });

  it('leaves cancelled records out of sums but not out of counts', () => {
    const rows = [
      { montant_verse: 500, statut: 'Annulée' },
      { montant_verse: 700, statut: 'Encaissé' },
    ];
    expect(indicator('module3', 'Total encaissé', rows)).toBe(700);
    expect(indicator('module3', 'Total dîmes & dons', rows)).toBe(2);
    const cash = [{ type_mouvement: 'Entrée', montant_mvt: 50, statut: 'Annulée' }];
    expect(indicator('module5', 'Solde net', cash)).toBe(0);
  });

  it('counts stock alerts: status "Stock bas" or quantity at most the threshold', () => {
    const rows = [
      { quantite_stock: 0 },
      { quantite_stock: 3, statut: 'Stock bas' },
      { quantite_stock: 4, seuil_alerte: 5 },
      { quantite_stock: 2 },
      { quantite_stock: -1 },
    ];
    expect(indicator('module4', 'Articles en alerte stock', rows)).toBe(4);
  });

  it('gives the sample members Congolese mobile numbers of the stated form', () => {
    for (const s of moduleById('module1')!.exemples) {
      expect(String(s.telephone)).toMatch(/^\+242 0\d \d{3} \d{2} \d{2}$/);
    }
  });
});
