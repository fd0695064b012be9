import { describe, expect, it } from 'vitest';
import { catalogue } from '../modules/catalogue';
import { freshStore } from '../store/testing';
import { operationalRecords, operationalTables } from './operationalTables';
import { countTrainingRecords, readLearnerResults, writeTrainingResult } from './trainingStore';

describe('training records stay on this device', () => {
  it('leaves training records out of the tables that leave the device', async () => {
    const { store } = await freshStore();
    await store.generateSamples('pasteur');
    await store.saveRecord('fideles_eglise', { nom_complet: 'Essai formation' }, 'pasteur', true);
    await store.saveRecord('caisse_eglise', { designation: 'Essai caisse' }, 'pasteur', true);
    await store.saveRecord('caisse_eglise', { designation: 'Vraie opération' }, 'pasteur');
    const tables = await operationalTables(store);
    expect(Object.keys(tables)).toEqual(catalogue.map((m) => m.table));
    const all = Object.values(tables).flat();
    expect(all.some((r) => r.est_formation === true)).toBe(false);
    expect(all.map((r) => r.designation)).toContain('Vraie opération');
    expect(all.map((r) => r.nom_complet)).not.toContain('Essai formation');
    expect(tables.fideles_eglise).toHaveLength(3);
    expect(tables.caisse_eglise).toHaveLength(4);
    expect(await countTrainingRecords(store)).toMatchObject({ module1: 1, module5: 1, module2: 0 });
  });

  it('counts a record without the flag as operational', () => {
    const records = [
      { id: 'a' },
      { id: 'b', est_formation: true },
      { id: 'c', est_formation: false },
    ];
    expect(operationalRecords(records).map((r) => r.id)).toEqual(['a', 'c']);
  });

  it('keeps results per learner name, without touching the audit journal', async () => {
    const { store } = await freshStore();
    const before = (await store.readAll('journal')).length;
    const result = {
      id: 'Jean Mabiala::module1',
      apprenant_id: 'Jean Mabiala',
      module_id: 'module1',
      etat: 'reussi' as const,
      note: 16,
      date_reussite: '01/03/2026',
      date_delivrance: '01/03/2026',
      reference: 'CERT-SNC-MODULE1-1234',
    };
    await writeTrainingResult(store, result);
    await writeTrainingResult(store, { ...result, id: 'Autre::module1', apprenant_id: 'Autre' });
    await store.db.put('formation', { id: 'abîmé', apprenant_id: 'Jean Mabiala', note: 'x' });
    expect(await readLearnerResults(store, 'Jean Mabiala')).toEqual({ module1: result });
    expect((await store.readAll('journal')).length).toBe(before);
  });
});
