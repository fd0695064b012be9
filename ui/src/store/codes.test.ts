import { describe, expect, it } from 'vitest';
import type { StoredRecord } from '../modules/types';
import type { JournalEntry } from './schema';
import { freshStore } from './testing';

const T = 'dimes_offrandes';
const code = (r: StoredRecord) => r.reference_recu;

async function renumberings(store: Awaited<ReturnType<typeof freshStore>>['store']) {
  const entries = (await store.db.getAllFromIndex('journal', 'sequence')) as JournalEntry[];
  return entries
    .filter((e) => e.action === 'RENUMEROTATION_CODE')
    .map((e) => `${e.utilisateur} ${e.cible} ${e.details}`);
}

describe('automatic codes in the record store', () => {
  it('numbers new records of the year one after the other, unique in the table', async () => {
    const { store } = await freshStore();
    const codes = new Set<unknown>();
    for (let i = 0; i < 200; i++) {
      codes.add(code(await store.saveRecord(T, { reference_recu: '' }, 'pasteur')));
    }
    expect(codes.size).toBe(200);
    expect([...codes].slice(0, 2)).toEqual(['REC-2026-0001', 'REC-2026-0002']);
    expect([...codes].at(-1)).toBe('REC-2026-0200');
    expect(await renumberings(store)).toEqual([]);
  });

  it('follows the highest number held, codes of other years and forms aside', async () => {
    const { store } = await freshStore();
    // Records written before this store read the table.
    await store.db.put(T, { id: 'x', reference_recu: 'REC-2026-0041', est_formation: false });
    await store.db.put(T, { id: 'y', reference_recu: 'REC-2025-0900', est_formation: false });
    await store.db.put(T, { id: 'z', reference_recu: 'DIM-SNC-201', est_formation: false });
    expect(code(await store.saveRecord(T, { reference_recu: ' ' }, 'u'))).toBe('REC-2026-0042');
    expect(code(await store.saveRecord(T, {}, 'u'))).toBe('REC-2026-0043');
  });

  it('renumbers a record that arrives with a code already held, and logs it', async () => {
    const { store } = await freshStore();
    await store.saveRecord(T, { reference_recu: '' }, 'pasteur');
    await store.saveRecord(T, { reference_recu: '' }, 'pasteur');
    const arrived = await store.saveRecord(
      T,
      { id: 'tel-1', op_uuid: 'op-tel-1', reference_recu: 'REC-2026-0002' },
      'diacre',
    );
    expect(code(arrived)).toBe('REC-2026-0003');
    const older = await store.saveRecord(T, { id: 'csv-1', reference_recu: 'REC-2025-0001' }, 'u');
    expect(code(older)).toBe('REC-2025-0001');
    const clash = await store.saveRecord(T, { id: 'csv-2', reference_recu: 'REC-2025-0001' }, 'u');
    expect(code(clash)).toBe('REC-2025-0002');
    const free = await store.saveRecord(T, { id: 'tel-2', reference_recu: 'REC-2026-0010' }, 'u');
    expect(code(free)).toBe('REC-2026-0010');
    expect(await renumberings(store)).toEqual([
      'diacre dimes_offrandes:tel-1 ancien=REC-2026-0002;nouveau=REC-2026-0003',
      'u dimes_offrandes:csv-2 ancien=REC-2025-0001;nouveau=REC-2025-0002',
    ]);
    expect(await store.verifyJournal()).toMatchObject({ intact: true });
  });

  it('keeps existing codes, duplicates included, and renumbers a change to a held code', async () => {
    const { store } = await freshStore();
    await store.db.put(T, { id: 'a', reference_recu: 'REC-2026-0005', est_formation: false });
    await store.db.put(T, { id: 'b', reference_recu: 'REC-2026-0005', est_formation: false });
    const kept = await store.saveRecord(T, { id: 'b', montant_verse: 5000 }, 'u');
    expect(code(kept)).toBe('REC-2026-0005');
    const same = await store.saveRecord(T, { id: 'b', reference_recu: 'REC-2026-0005' }, 'u');
    expect(code(same)).toBe('REC-2026-0005');
    await store.saveRecord(T, { id: 'c', reference_recu: 'REC-2026-0006' }, 'u');
    const changed = await store.saveRecord(T, { id: 'c', reference_recu: 'REC-2026-0005' }, 'u');
    // The next free number among the others: its own former number is free again.
    expect(code(changed)).toBe('REC-2026-0006');
    expect(await renumberings(store)).toEqual([
      'u dimes_offrandes:c ancien=REC-2026-0005;nouveau=REC-2026-0006',
    ]);
  });

  it('numbers training records apart from the real ones, without journal', async () => {
    const { store } = await freshStore();
    await store.saveRecord(T, { reference_recu: '' }, 'u');
    await store.saveRecord(T, { reference_recu: '' }, 'u');
    const training = await store.saveRecord(T, { reference_recu: '' }, 'u', true);
    expect(code(training)).toBe('REC-2026-0001');
    const clash = await store.saveRecord(T, { reference_recu: 'REC-2026-0001' }, 'u', true);
    expect(code(clash)).toBe('REC-2026-0002');
    expect(await renumberings(store)).toEqual([]);
    expect(code(await store.saveRecord(T, { reference_recu: '' }, 'u'))).toBe('REC-2026-0003');
  });
});
