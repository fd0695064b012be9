import { describe, expect, it } from 'vitest';
import type { StoredRecord } from '../modules/types';
import { mergeIncomingRecords } from './merge';

const T = 'fideles_eglise';

function rec(id: string, version: unknown, fields: Record<string, unknown> = {}): StoredRecord {
  return {
    id,
    op_uuid: `op-${id}-${String(version)}`,
    version_enregistrement: version as number,
    cree_le: '2026-12-01T08:00:00.000Z',
    modifie_le: '2026-12-01T08:00:00.000Z',
    est_exemple: false,
    est_formation: false,
    nom_complet: 'Grâce Mabiala',
    ...fields,
  };
}

type Outcome = 'ajoute' | 'remplace' | 'conflit' | 'rien';

function outcome(local: StoredRecord | null, incoming: StoredRecord): Outcome {
  const r = mergeIncomingRecords(local ? [local] : [], [incoming], T);
  const kinds: Outcome[] = [];
  if (r.ajoutes.length) kinds.push('ajoute');
  if (r.remplaces.length) kinds.push('remplace');
  if (r.conflits.length) kinds.push('conflit');
  expect(kinds.length).toBeLessThanOrEqual(1);
  return kinds[0] ?? 'rien';
}

describe('mergeIncomingRecords', () => {
  it.each<[string, StoredRecord | null, StoredRecord, Outcome]>([
    ['unknown id', null, rec('a', 1), 'ajoute'],
    ['greater version', rec('a', 2), rec('a', 3), 'remplace'],
    // Edited later here, yet the package's higher version wins.
    [
      'greater version, local edited later',
      rec('a', 2, { modifie_le: '2026-12-30T08:00:00.000Z' }),
      rec('a', 3),
      'remplace',
    ],
    ['greater version given as text', rec('a', 9), rec('a', '10'), 'remplace'],
    ['equal and identical', rec('a', 4), rec('a', 4), 'rien'],
    [
      'equal, only modifie_le and op_uuid differ',
      rec('a', 4),
      rec('a', 4, { modifie_le: '2026-12-24T10:00:00.000Z', op_uuid: 'autre' }),
      'rien',
    ],
    ['equal, one field differs', rec('a', 4), rec('a', 4, { nom_complet: 'Grâce M.' }), 'conflit'],
    [
      'equal, cree_le differs',
      rec('a', 1),
      rec('a', 1, { cree_le: '2026-12-02T08:00:00.000Z' }),
      'conflit',
    ],
    ['equal, est_exemple differs', rec('a', 1), rec('a', 1, { est_exemple: true }), 'conflit'],
    ['equal, a field only on one side', rec('a', 1), rec('a', 1, { telephone: '06' }), 'conflit'],
    ['lower version', rec('a', 2), rec('a', 1, { nom_complet: 'Autre' }), 'rien'],
    ['version only here', rec('a', 2), rec('a', undefined, { nom_complet: 'Autre' }), 'rien'],
    ['version only there', rec('a', undefined), rec('a', 5, { nom_complet: 'Autre' }), 'rien'],
  ])('%s', (_name, local, incoming, expected) => {
    expect(outcome(local, incoming)).toBe(expected);
  });

  it('compares keys in the order the records hold them', () => {
    const local = rec('a', 2);
    const { nom_complet, ...rest } = local;
    const reordered = { nom_complet, ...rest } as StoredRecord;
    expect(outcome(local, reordered)).toBe('conflit');
  });

  it('keeps package order, carries the records as they came and names the conflict', () => {
    const local = [rec('b', 2), rec('c', 1)];
    const incoming = [rec('z', 1), rec('b', 3), rec('c', 1, { nom_complet: 'Paul' }), rec('y', 1)];
    const r = mergeIncomingRecords(local, incoming, T);
    expect(r.ajoutes.map((x) => x.id)).toEqual(['z', 'y']);
    expect(r.remplaces).toEqual([incoming[1]]);
    expect(r.conflits).toEqual([
      { table: T, id: 'c', local: local[1], distant: incoming[2], source: 'paquet' },
    ]);
  });
});
