import { test, expect } from '@playwright/test';
import { addHarness } from './helpers';

// The record store on the real IndexedDB of Chromium.

interface Harness {
  open(
    name: string,
    options?: import('../../ui/src/store/recordStore').StoreOptions,
  ): Promise<import('../../ui/src/store/recordStore').RecordStore>;
  openFailing(name: string): Promise<import('../../ui/src/store/recordStore').RecordStore>;
}
declare global {
  interface Window {
    orvaneHarness: Harness;
  }
}

test.beforeEach(async ({ page }) => {
  await page.goto('/');
  await addHarness(page, 'store-harness');
});

test('saves, updates, deletes, and the journal verifies until an entry is tampered with', async ({
  page,
}) => {
  const outcome = await page.evaluate(async () => {
    const store = await window.orvaneHarness.open('e2e-store');
    const t = 'caisse_eglise';
    const created = await store.saveRecord(t, { montant_mvt: 5000, designation: 'Quête' }, 'pasteur');
    const updated = await store.saveRecord(t, { id: created.id, montant_mvt: 7500 }, 'pasteur');
    const replay = await store.saveRecord(t, { id: created.id, op_uuid: updated.op_uuid }, 'x');
    await store.saveRecord(t, { designation: 'Loyer' }, 'pasteur');
    const deleted = await store.deleteRecords(t, [created.id], 'pasteur');
    const intact = await store.verifyJournal();

    const entries = await store.db.getAllFromIndex('journal', 'sequence');
    const target = entries[2];
    await store.db.put('journal', { ...target, details: target.details + ' ' });
    const tampered = await store.verifyJournal();
    return {
      updated: [updated.version_enregistrement, updated.montant_mvt, updated.designation],
      replayVersion: replay.version_enregistrement,
      deleted,
      remaining: (await store.readRecords(t)).length,
      tombstones: (await store.readTombstones()).map((m) => m.id === created.id),
      actions: entries.map((e) => e.action),
      intact,
      tampered,
    };
  });
  expect(outcome.updated).toEqual([2, 7500, 'Quête']);
  expect(outcome.replayVersion).toBe(2);
  expect(outcome.deleted).toBe(1);
  expect(outcome.remaining).toBe(1);
  expect(outcome.tombstones).toEqual([true]);
  expect(outcome.actions).toEqual(['CREATION', 'MODIFICATION', 'CREATION', 'SUPPRESSION_GROUPEE']);
  expect(outcome.intact).toEqual({ intact: true, total: 4 });
  expect(outcome.tampered).toEqual({ intact: false, total: 4, anomalieIndex: 2 });
});

test('a step failing mid-transaction leaves nothing of the operation', async ({ page }) => {
  const outcome = await page.evaluate(async () => {
    const store = await window.orvaneHarness.openFailing('e2e-atomic');
    const t = 'fideles_eglise';
    await store.saveRecord(t, { id: 'a', nom_complet: 'Premier' }, 'u');
    const errors: string[] = [];
    await store.deleteRecords(t, ['a'], 'u').catch((e: Error) => errors.push(e.name));
    await store
      .saveRecord(t, { id: 'b', nom_complet: 'Second' }, 'u')
      .catch((e: Error) => errors.push(e.name));
    return {
      errors,
      ids: await store.db.getAllKeys(t),
      tombstones: await store.readTombstones(),
      journal: await store.db.count('journal'),
    };
  });
  expect(outcome.errors).toEqual(['ConstraintError', 'ConstraintError']);
  expect(outcome.ids).toEqual(['a']);
  expect(outcome.tombstones).toEqual([]);
  expect(outcome.journal).toBe(1);
});

test('the journal keeps the append order and each entry its own instant, whatever the clock did', async ({
  page,
}) => {
  const outcome = await page.evaluate(async () => {
    const readings = [
      '2026-12-14T08:00:00.000Z',
      '2027-12-14T08:00:00.000Z', // one entry written while the clock ran a year ahead
      '2026-12-14T08:01:00.000Z',
      '2026-12-14T08:01:00.000Z', // two entries in the same millisecond
      '2026-12-14T08:01:00.000Z',
    ];
    let n = 0;
    const store = await window.orvaneHarness.open('e2e-journal-order', {
      now: () => readings[Math.min(n++, readings.length - 1)],
    });
    await store.appendJournalEntry('pasteur', 'INITIALISATION', 'appareil_maitre', 'Église');
    await store.saveRecord('caisse_eglise', { id: 'c1', designation: 'Quête' }, 'pasteur');
    for (const c of ['un', 'deux', 'trois']) await store.appendJournalEntry('pasteur', 'A', c, 'd');
    const recent = await store.recentJournal(10);
    const progress: number[] = [];
    const intact = await store.verifyJournal((done) => progress.push(done));

    const [, second, third] = [...recent].reverse();
    await store.db.put('journal', { ...second, sequence: third.sequence });
    await store.db.put('journal', { ...third, sequence: second.sequence });
    return {
      version: store.db.version,
      cibles: recent.map((e) => e.cible),
      instants: recent.map((e) => e.horodatage),
      intact,
      progress: progress.at(-1),
      reordered: await store.verifyJournal(),
    };
  });
  expect(outcome.version).toBe(2);
  expect(outcome.cibles).toEqual(['trois', 'deux', 'un', 'caisse_eglise:c1', 'appareil_maitre']);
  expect(outcome.instants).toEqual([
    '2026-12-14T08:01:00.000Z',
    '2026-12-14T08:01:00.000Z',
    '2026-12-14T08:01:00.000Z',
    '2027-12-14T08:00:00.000Z',
    '2026-12-14T08:00:00.000Z',
  ]);
  expect(outcome.intact).toEqual({ intact: true, total: 5 });
  expect(outcome.progress).toBe(5);
  expect(outcome.reordered).toEqual({ intact: false, total: 5, anomalieIndex: 1 });
});
