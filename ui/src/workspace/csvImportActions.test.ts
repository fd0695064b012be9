import { describe, expect, it } from 'vitest';
import { importAccepted } from '../engine/csvImport';
import { moduleById } from '../modules/catalogue';
import { freshStore } from '../store/testing';
import { previewCsvFile } from './csvImportActions';
import { storeChannel } from './writes';

describe('CSV import into the record store', () => {
  it('gives every imported line a code unique in its table, and an undo removes exactly them', async () => {
    const { store } = await freshStore();
    const module3 = moduleById('module3')!;
    const kept = await store.saveRecord('dimes_offrandes', { reference_recu: '' }, 'pasteur');
    const file = new Blob([
      'N° reçu don;Montant reçu;Fidèle / Donateur\nREC-2026-0001;5000;A\n;7000;A\nREC-2026-0001;9000;A\nREC-ANCIEN-7;100;A\n',
    ]);
    const reading = await previewCsvFile(module3, file);
    if (!reading.ok) throw new Error(reading.message);
    const channel = storeChannel(store, 'pasteur', false);
    const { crees, echecs } = await importAccepted(reading.apercu.acceptees, (record) =>
      channel.save(module3.table, record),
    );
    expect(echecs).toBe(0);
    const codes = (await store.readRecords('dimes_offrandes')).map((r) => r.reference_recu).sort();
    expect(codes).toEqual([
      'REC-2026-0001',
      'REC-2026-0002',
      'REC-2026-0003',
      'REC-2026-0004',
      'REC-ANCIEN-7',
    ]);
    expect(new Set(codes).size).toBe(codes.length);

    const undone = await channel.remove(
      module3.table,
      crees.map((r) => r.id),
      'annulation-import',
    );
    expect(undone.ok).toBe(true);
    expect((await store.readRecords('dimes_offrandes')).map((r) => r.id)).toEqual([kept.id]);
    const journal = await store.recentJournal(1);
    expect(journal[0]).toMatchObject({
      action: 'ANNULATION_IMPORT_CSV',
      cible: 'dimes_offrandes',
      details: 'nb=4',
    });
  });
});
