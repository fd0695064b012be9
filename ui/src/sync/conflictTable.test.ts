import { describe, expect, it } from 'vitest';
import type { StoredRecord } from '../modules/types';
import { ConflictQueue, type ConflictEntry } from './conflictQueue';
import { comparedFields, conflictTitle, shownVersion, sourceBadge } from './conflictTable';

const record = (fields: Record<string, unknown>) => fields as unknown as StoredRecord;

const entry = (
  local: Record<string, unknown>,
  distant: Record<string, unknown>,
): ConflictEntry => ({
  table: 'caisse_eglise',
  id: 'r1',
  local: record(local),
  distant: record(distant),
  source: 'wifi',
});

describe('comparedFields', () => {
  it('lists the local keys in order, then the other side only, without system fields', () => {
    const rows = comparedFields(
      entry(
        {
          id: 'r1',
          op_uuid: 'a',
          designation: 'Quête',
          montant_mvt: 12500,
          version_enregistrement: 2,
          modifie_le: 'x',
          est_exemple: false,
        },
        {
          id: 'r1',
          op_uuid: 'b',
          montant_mvt: 12500,
          designation: 'Quête du dimanche',
          champ_inconnu: true,
          est_formation: false,
          cree_le: 'y',
        },
      ),
    );
    expect(rows).toEqual([
      {
        cle: 'designation',
        libelle: 'Libellé transparent',
        local: 'Quête',
        distant: 'Quête du dimanche',
        differe: true,
      },
      { cle: 'montant_mvt', libelle: 'Montant', local: '12500', distant: '12500', differe: false },
      {
        cle: 'champ_inconnu',
        libelle: 'champ_inconnu',
        local: '—',
        distant: 'true',
        differe: true,
      },
    ]);
  });

  it('a table that is no module keeps the keys as labels', () => {
    const rows = comparedFields({ ...entry({ a: '' }, { a: null }), table: 'inconnue' });
    expect(rows).toEqual([{ cle: 'a', libelle: 'a', local: '—', distant: '—', differe: false }]);
  });
});

describe('titles and badges', () => {
  it.each([
    [1, 'Conflit de synchronisation (1 restant)'],
    [3, 'Conflit de synchronisation (3 restants)'],
  ])('%i open', (n, title) => {
    expect(conflictTitle(n)).toBe(title);
  });

  it('versions default to 1; the badge names the source', () => {
    expect(shownVersion({})).toBe(1);
    expect(shownVersion({ version_enregistrement: 4 })).toBe(4);
    expect(sourceBadge(entry({}, {}))).toBe('Conflit Wi-Fi (HTTP 409)');
    expect(sourceBadge({ ...entry({}, {}), source: 'paquet' })).toBe(
      'Conflit paquet local (.json)',
    );
  });
});

describe('ConflictQueue', () => {
  it('appends in arrival order, settles the first, and "Reporter" empties it', () => {
    const queue = new ConflictQueue();
    const seen: number[] = [];
    queue.subscribe((list) => seen.push(list.length));
    queue.append([{ ...entry({}, {}), id: 'a' }]);
    queue.append([]);
    queue.append([
      { ...entry({}, {}), id: 'b' },
      { ...entry({}, {}), id: 'c' },
    ]);
    queue.dropFirst();
    expect(queue.list().map((e) => e.id)).toEqual(['b', 'c']);
    queue.clear();
    expect(queue.list()).toEqual([]);
    expect(seen).toEqual([1, 3, 2, 0]);
  });
});
