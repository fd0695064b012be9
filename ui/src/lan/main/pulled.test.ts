import { describe, expect, it } from 'vitest';
import type { UserAccount } from '../../access/account';
import type { Invitation } from '../../access/invitations';
import { pulledChanges } from './pulledChanges';
import { invitationsWithServerStatus, personalisedAccounts } from './pulledTeam';

describe('pulledChanges', () => {
  it('takes the five module tables only, in order; the user defaults to "collab_wifi"', () => {
    const changes = pulledChanges([
      {
        op_uuid: 'o1',
        type: 'upsert',
        table: 'fideles_eglise',
        record: { id: 'a' },
        utilisateur: 'marthe',
      },
      {
        op_uuid: 'o2',
        type: 'upsert',
        table: 'comptes',
        record: { id: 'c1', role: 'proprietaire' },
      },
      { op_uuid: 'o3', type: 'delete', table: 'journal', id: 'j1' },
      { op_uuid: 'o4', type: 'delete', table: 'caisse_eglise', id: 'k', utilisateur: '' },
      { op_uuid: 'o5', type: 'upsert', table: 'dimes_offrandes', record: { sans: 'id' } },
      { op_uuid: 'o6', type: 'renommer', table: 'fideles_eglise', id: 'a' },
      { op_uuid: 'o7', type: 'delete', table: '__proto__', id: 'a' },
      'rien',
    ]);
    expect(changes).toEqual([
      {
        type: 'upsert',
        table: 'fideles_eglise',
        record: { id: 'a', op_uuid: 'o1' },
        utilisateur: 'marthe',
        op_uuid: 'o1',
      },
      {
        type: 'delete',
        table: 'caisse_eglise',
        id: 'k',
        utilisateur: 'collab_wifi',
        op_uuid: 'o4',
      },
    ]);
  });
});

const account = (patch: Partial<UserAccount>): UserAccount => ({
  id: 'c1',
  identifiant: 'marthe',
  nom_affiche: '',
  nom_complet: 'Marthe',
  role: 'operateur',
  sel_hex: '1'.repeat(32),
  pin_hash_hex: '2'.repeat(64),
  mot_de_passe_hash_hex: '3'.repeat(64),
  actif: true,
  cree_le: '',
  premier_acces: true,
  ...patch,
});

describe('personalisedAccounts', () => {
  const personalised = {
    id: 'c1',
    sel_hex: 'a'.repeat(32),
    pin_hash_hex: 'b'.repeat(64),
    mot_de_passe_hash_hex: 'c'.repeat(64),
    premier_acces: false,
    actif: true,
    role: 'gestionnaire',
  };

  it('takes only the new secrets of a first access; a revocation made meanwhile stays', () => {
    const local = [account({ actif: false })];
    expect(personalisedAccounts(local, [personalised])).toEqual([
      account({
        actif: false,
        sel_hex: 'a'.repeat(32),
        pin_hash_hex: 'b'.repeat(64),
        mot_de_passe_hash_hex: 'c'.repeat(64),
        premier_acces: false,
      }),
    ]);
  });

  it.each<[string, UserAccount[], unknown]>([
    ['not a list', [account({})], null],
    ['first access already done here', [account({ premier_acces: false })], [personalised]],
    ['the owner', [account({ role: 'proprietaire', premier_acces: undefined })], [personalised]],
    ['an unknown account', [account({ id: 'autre' })], [personalised]],
    [
      'still in first access on the server',
      [account({})],
      [{ ...personalised, premier_acces: true }],
    ],
    [
      'a salt that is not hexadecimal',
      [account({})],
      [{ ...personalised, sel_hex: 'z'.repeat(32) }],
    ],
    [
      'a hash of the wrong length',
      [account({})],
      [{ ...personalised, pin_hash_hex: 'b'.repeat(63) }],
    ],
  ])('changes nothing for %s', (_name, local, pulled) => {
    expect(personalisedAccounts(local, pulled)).toEqual([]);
  });
});

const invitation = (code: string, statut: string, id = 'c1'): Invitation => ({
  code,
  collaborateur_id: id,
  identifiant: 'marthe',
  nom_complet: 'Marthe',
  telephone_whatsapp: '',
  lien_local: '',
  cree_le: '',
  expire_le: '',
  expire_le_ms: 0,
  statut,
});

describe('invitationsWithServerStatus', () => {
  it('takes the server statuses and keeps invitations created here since the last push', () => {
    const local = [invitation('222222', 'active', 'c2'), invitation('111111', 'active')];
    const pulled = [invitation('111111', 'consommee')];
    expect(invitationsWithServerStatus(local, pulled)?.map((i) => [i.code, i.statut])).toEqual([
      ['222222', 'active'],
      ['111111', 'consommee'],
    ]);
  });

  it.each<[string, Invitation, Invitation]>([
    [
      'a used invitation is never reopened',
      invitation('1', 'consommee'),
      invitation('1', 'reservee'),
    ],
    ['a cancelled one stays cancelled', invitation('1', 'annulee'), invitation('1', 'consommee')],
    [
      'the server cannot make one active again',
      invitation('1', 'reservee'),
      invitation('1', 'active'),
    ],
    [
      'another collaborator with the same code',
      invitation('1', 'active'),
      invitation('1', 'consommee', 'c9'),
    ],
  ])('%s', (_name, local, pulled) => {
    expect(invitationsWithServerStatus([local], [pulled])).toBeNull();
  });

  it('is null when nothing came back', () => {
    expect(invitationsWithServerStatus([invitation('1', 'active')], null)).toBeNull();
  });
});
