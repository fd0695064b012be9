import { describe, expect, it } from 'vitest';
import type { StoredRecord } from '../modules/types';
import type { JournalEntry } from '../store/schema';
import { freshStore } from '../store/testing';
import type { ConflictEntry } from './conflicts';
import { resolveConflict } from './resolveConflict';

const T = 'fideles_eglise';

function rec(version: number | undefined, nom: string): StoredRecord {
  return {
    id: '3f2a9c1e-7b4d-4e8a-9c1f-2b3c4d5e6f70',
    op_uuid: `op-${nom}`,
    version_enregistrement: version as number,
    cree_le: '2026-12-01T08:00:00.000Z',
    modifie_le: '2026-12-01T08:00:00.000Z',
    est_exemple: false,
    est_formation: false,
    nom_complet: nom,
  };
}

describe('resolveConflict on the main device', () => {
  it.each<[string, 'local' | 'distant', number | undefined, number | undefined, string, number]>([
    ['keeps the local version 4/4 as version 5', 'local', 4, 4, 'ici', 5],
    ['takes the distant version above the larger one', 'distant', 2, 6, 'là-bas', 7],
    ['counts a missing version as 1', 'distant', undefined, undefined, 'là-bas', 2],
  ])('%s', async (_name, choice, vLocal, vDistant, kept, version) => {
    const { store } = await freshStore();
    const entry: ConflictEntry = {
      table: T,
      id: rec(1, '').id,
      local: rec(vLocal, 'ici'),
      distant: rec(vDistant, 'là-bas'),
      source: 'paquet',
    };
    await store.db.put(T, entry.local);
    const outcome = await resolveConflict(
      { store, user: 'pasteur', now: () => '2026-12-14T09:00:00.000Z', newId: () => 'op-neuf' },
      entry,
      choice,
    );
    expect(outcome).toEqual({
      ok: true,
      message: `Conflit résolu sur 3f2a9c1e-7 (${choice === 'local' ? 'version locale conservée' : 'version distante appliquée'}).`,
    });
    expect(await store.db.get(T, entry.id)).toEqual({
      ...rec(version, kept),
      op_uuid: 'op-neuf',
      modifie_le: '2026-12-14T09:00:00.000Z',
    });
    const journal = await store.readAll<JournalEntry>('journal');
    expect(journal.map((e) => `${e.action} ${e.cible} ${e.details}`)).toEqual([
      `CONFLIT_RESOLU_${choice === 'local' ? 'LOCAL' : 'DISTANT'} ${T}:${entry.id} version=${version}`,
    ]);
    expect(await store.readTombstones()).toEqual([]);
  });

  it('reports a failing write and leaves the entry to be tried again', async () => {
    const { store } = await freshStore();
    const entry: ConflictEntry = {
      table: 'table_inconnue',
      id: 'x',
      local: rec(1, 'a'),
      distant: rec(1, 'b'),
      source: 'paquet',
    };
    const outcome = await resolveConflict({ store, user: 'pasteur' }, entry, 'local');
    expect(outcome.ok).toBe(false);
    expect(outcome.message).toMatch(/^Résolution impossible\u00a0: /);
  });
});
