import { describe, expect, it } from 'vitest';
import { catalogue, moduleById } from '../modules/catalogue';
import type { ModuleDefinition, StoredRecord } from '../modules/types';
import { freshStore } from '../store/testing';
import {
  ALL_STATUSES,
  countLine,
  filterRecords,
  indicatorBasis,
  samplesLeftOut,
  sortRecords,
} from './listing';
import { startingSort } from './listState';
import { listedRecords, listSummary } from './listView';
import { prepareRegisterLists } from './prepareLists';

const members = moduleById('module1')!;

const fields = (i: number, extra: Record<string, unknown> = {}) => ({
  id: `m${i}`,
  nom_complet: `Membre ${i}`,
  date_adhesion: `${String((i % 28) + 1).padStart(2, '0')}/0${(i % 9) + 1}/20${10 + (i % 15)}`,
  montant_verse: i * 100,
  reste_a_payer: i % 4,
  statut: i % 3 === 0 ? 'Membre baptisé' : 'Nouveau venu',
  est_exemple: i % 5 === 0,
  ...extra,
});
const member = (i: number, extra: Record<string, unknown> = {}): StoredRecord => ({
  op_uuid: `op-${i}`,
  version_enregistrement: 1,
  cree_le: '2026-01-01T00:00:00.000Z',
  modifie_le: '2026-01-01T00:00:00.000Z',
  est_formation: false,
  ...fields(i, extra),
});
const rows = Array.from({ length: 40 }, (_, i) => member(i));

describe('a list kept with the records it was made from', () => {
  const sorts = [
    { colonne: 'date_adhesion', sens: 'desc' as const },
    { colonne: 'date_adhesion', sens: 'asc' as const },
    { colonne: 'montant_verse', sens: 'desc' as const },
    { colonne: 'nom_complet', sens: 'asc' as const },
    { colonne: null, sens: 'desc' as const },
  ];

  it.each(sorts)('is the order sortRecords gives (%j), made once', (sort) => {
    const listed = listedRecords(rows, members, '', ALL_STATUSES, sort);
    expect(listed).toEqual(sortRecords(rows, members, sort.colonne, sort.sens));
    expect(listedRecords(rows, members, '', ALL_STATUSES, sort)).toBe(listed);
  });

  it('keeps each sort apart, and a new list of records is sorted afresh', () => {
    const down = listedRecords(rows, members, '', ALL_STATUSES, sorts[0]);
    const up = listedRecords(rows, members, '', ALL_STATUSES, sorts[1]);
    expect(up).not.toBe(down);
    expect(up[0]).toBe(down[down.length - 1]);
    const changed = [member(99, { date_adhesion: '01/01/2099' }), ...rows];
    expect(listedRecords(changed, members, '', ALL_STATUSES, sorts[0])[0].id).toBe('m99');
  });

  it.each([
    ['membre 1', ALL_STATUSES],
    ['', 'Membre baptisé'],
    ['membre 2', 'Nouveau venu'],
  ])('filters then sorts for search %j and status %j', (search, status) => {
    const listed = listedRecords(rows, members, search, status, sorts[0]);
    const expected = sortRecords(
      filterRecords(rows, members, search, status),
      members,
      'date_adhesion',
      'desc',
    );
    expect(listed).toEqual(expected);
    expect(listed.length).toBeLessThan(rows.length);
  });

  it('has the key figures, count line and samples note of the list itself', () => {
    const listed = listedRecords(rows, members, '', ALL_STATUSES, sorts[0]);
    const summary = listSummary(listed, members);
    const basis = indicatorBasis(listed);
    expect(summary.chiffres).toEqual(members.indicateurs.map((ind) => ind.formule(basis)));
    expect(summary.exemples).toBe(8);
    expect(listSummary(listed, members)).toBe(summary);
    expect(samplesLeftOut(listed)).toBe(true);
    expect(countLine(listed, true)).toBe('40 éléments dont 8 exemples');
  });
});

describe('lists prepared while the program is idle', () => {
  it('are the ones a register then opens with, for every module, and are drawn', async () => {
    const { store } = await freshStore();
    await store.generateSamples('pasteur');
    for (let i = 0; i < 30; i++) await store.saveRecord('fideles_eglise', fields(i), 'pasteur');
    const drawn: [ModuleDefinition, readonly StoredRecord[]][] = [];
    await prepareRegisterLists(
      store,
      () => false,
      (module, listed) => drawn.push([module, listed]),
    );
    expect(drawn.map(([m]) => m.id)).toEqual(catalogue.map((m) => m.id));
    for (const [module, listed] of drawn) {
      const records = await store.readList(module.table);
      expect(records.length).toBeGreaterThan(0);
      // The very list and summary the register's screen asks for: nothing left to work out.
      const opened = listedRecords(records, module, '', ALL_STATUSES, startingSort(module));
      expect(opened).toBe(listed);
      expect(opened).toEqual(sortRecords(records, module, module.triDefaut.colonne, 'desc'));
    }
  });

  it('stop when told to', async () => {
    const { store } = await freshStore();
    let steps = 0;
    const counting = { readList: (table: string) => (steps++, store.readList(table)) };
    let stop = false;
    const drawn: string[] = [];
    await prepareRegisterLists(
      counting,
      () => stop,
      (module) => {
        drawn.push(module.id);
        stop = true;
      },
    );
    expect(drawn).toEqual(['module1']);
    expect(steps).toBe(1);
  });

  it('read the same list until the table changes', async () => {
    const { store } = await freshStore();
    await store.saveRecord('fideles_eglise', fields(1), 'pasteur');
    const first = await store.readList('fideles_eglise');
    expect(await store.readList('fideles_eglise')).toBe(first);
    expect(Object.isFrozen(first)).toBe(true);
    await store.saveRecord('fideles_eglise', fields(2), 'pasteur');
    const next = await store.readList('fideles_eglise');
    expect(next).not.toBe(first);
    expect(next.map((r) => r.id)).toEqual(expect.arrayContaining(['m1', 'm2']));
  });
});
