import { describe, expect, it } from 'vitest';
import type { StoredRecord } from '../modules/types';
import { ConflictQueue } from './conflictQueue';
import {
  columnHeads,
  conflictLine,
  conflictRows,
  conflictTitle,
  sourceBadge,
} from './conflictRows';
import type { ConflictEntry } from './conflicts';

const base = {
  id: 'abcdefghijklmnop',
  op_uuid: 'o',
  cree_le: 'c',
  modifie_le: 'm',
  est_exemple: false,
  est_formation: false,
};

function entry(local: Record<string, unknown>, distant: Record<string, unknown>): ConflictEntry {
  return {
    table: 'fideles_eglise',
    id: 'abcdefghijklmnop',
    local: { ...base, version_enregistrement: 3, ...local } as StoredRecord,
    distant: { ...base, version_enregistrement: 4, ...distant } as StoredRecord,
    source: 'paquet',
  };
}

describe('conflict table', () => {
  it('lists local keys, then keys only the other side has, with labels and differences', () => {
    const rows = conflictRows(
      entry(
        { nom_complet: 'Grâce', telephone: '06 111', champ_maison: 'x' },
        { telephone: '06 222', nom_complet: 'Grâce', est_exemple: true, quartier_inconnu: 2 },
      ),
    );
    expect(rows).toEqual([
      {
        cle: 'nom_complet',
        libelle: 'Nom et prénom',
        local: 'Grâce',
        distant: 'Grâce',
        differe: false,
      },
      {
        cle: 'telephone',
        libelle: expect.any(String),
        local: '06 111',
        distant: '06 222',
        differe: true,
      },
      { cle: 'champ_maison', libelle: 'champ_maison', local: 'x', distant: '—', differe: true },
      {
        cle: 'quartier_inconnu',
        libelle: 'quartier_inconnu',
        local: '—',
        distant: '2',
        differe: true,
      },
    ]);
  });

  it('names the module, the record, the source and the versions', () => {
    const e = entry({}, { version_enregistrement: undefined });
    expect(conflictLine(e)).toBe(
      'Module\u00a0: Fidèles, familles et baptêmes · Fiche abcdefghijkl · ',
    );
    expect(conflictLine({ ...e, table: 'autre_table' })).toBe(
      'Module\u00a0: autre_table · Fiche abcdefghijkl · ',
    );
    expect(columnHeads(e)).toEqual(['Ma version locale (v3)', 'Version distante / Maître (v1)']);
    expect(sourceBadge('wifi')).toBe('Conflit Wi-Fi (HTTP 409)');
    expect(sourceBadge('paquet')).toBe('Conflit paquet local (.json)');
    expect([1, 2].map(conflictTitle)).toEqual([
      'Conflit de synchronisation (1 restant)',
      'Conflit de synchronisation (2 restants)',
    ]);
  });
});

describe('conflict queue', () => {
  it('keeps arrival order, drops the first when settled and empties when put aside', () => {
    const queue = new ConflictQueue();
    const seen: number[] = [];
    queue.subscribe((list) => seen.push(list.length));
    const [a, b, c] = ['a', 'b', 'c'].map((id) => ({ ...entry({}, {}), id }));
    queue.append([a, b]);
    queue.append([c]);
    expect(queue.list().map((e) => e.id)).toEqual(['a', 'b', 'c']);
    queue.dropFirst();
    expect(queue.list().map((e) => e.id)).toEqual(['b', 'c']);
    queue.clear();
    expect(queue.list()).toEqual([]);
    expect(seen).toEqual([2, 3, 2, 0]);
  });
});
