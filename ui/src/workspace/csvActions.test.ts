import { describe, expect, it } from 'vitest';
import { moduleById } from '../modules/catalogue';
import { freshStore } from '../store/testing';
import { importCsvFile } from './csvActions';
import { storeChannel } from './writes';

describe('CSV import into the record store', () => {
  it('gives every imported line a code unique in its table', async () => {
    const { store } = await freshStore();
    const module3 = moduleById('module3')!;
    await store.saveRecord('dimes_offrandes', { reference_recu: '' }, 'pasteur');
    const file = new Blob([
      'N° reçu don;Montant reçu\nREC-2026-0001;5000\n;7000\nREC-2026-0001;9000\nREC-ANCIEN-7;100\n',
    ]);
    const message = await importCsvFile(module3, file, true, storeChannel(store, 'pasteur', false));
    expect(message).toBe('4 ligne(s) importée(s) depuis le fichier CSV.');
    const codes = (await store.readRecords('dimes_offrandes')).map((r) => r.reference_recu).sort();
    expect(codes).toEqual([
      'REC-2026-0001',
      'REC-2026-0002',
      'REC-2026-0003',
      'REC-2026-0004',
      'REC-ANCIEN-7',
    ]);
    expect(new Set(codes).size).toBe(codes.length);
  });
});
