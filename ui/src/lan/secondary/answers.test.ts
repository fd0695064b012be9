import { describe, expect, it } from 'vitest';
import { mutationOutcome, snapshotOutcome, type Reply } from './answers';

describe('mutationOutcome', () => {
  const current = { id: 'r1', version_enregistrement: 3 };
  it.each<[string, Reply, unknown]>([
    ['no answer', { status: 'reseau' }, { kind: 'hors_ligne' }],
    [
      'overloaded server',
      { status: 503, body: { ok: false, erreur: 'Occupé' } },
      { kind: 'hors_ligne' },
    ],
    ['answer that is not JSON', { status: 200, body: null }, { kind: 'hors_ligne' }],
    [
      'session refused',
      { status: 401, body: { ok: false, erreur: 'Session révoquée par le Propriétaire.' } },
      { kind: 'refus', message: 'Session révoquée par le Propriétaire.' },
    ],
    [
      'session refused without text',
      { status: 401, body: null },
      { kind: 'refus', message: 'Session révoquée ou expirée.' },
    ],
    [
      'role refusal',
      {
        status: 403,
        body: {
          ok: false,
          erreur: 'Rôle Opérateur : suppression réservée au Gestionnaire ou au Propriétaire.',
        },
      },
      {
        kind: 'echec',
        message: 'Rôle Opérateur : suppression réservée au Gestionnaire ou au Propriétaire.',
      },
    ],
    [
      'role refusal without text',
      { status: 403, body: {} },
      { kind: 'echec', message: 'Action refusée pour votre rôle.' },
    ],
    [
      'conflict',
      {
        status: 409,
        body: {
          ok: false,
          conflit: true,
          erreur: 'Conflit de version : cette fiche a été modifiée ailleurs.',
          current,
          revision: 9,
        },
      },
      {
        kind: 'conflit',
        message: 'Conflit de version : cette fiche a été modifiée ailleurs.',
        current,
      },
    ],
    [
      'conflict without text',
      { status: 409, body: {} },
      { kind: 'conflit', message: 'Conflit de version.', current: undefined },
    ],
    [
      'invalid change',
      { status: 400, body: { ok: false, erreur: 'Type de mutation inconnu.' } },
      { kind: 'echec', message: 'Type de mutation inconnu.' },
    ],
    [
      'accepted',
      { status: 200, body: { ok: true, record: current, revision: 4 } },
      { kind: 'accepte', record: current, idempotent: false },
    ],
    [
      'already applied',
      { status: 200, body: { ok: true, idempotent: true, revision: 4 } },
      { kind: 'accepte', record: undefined, idempotent: true },
    ],
  ])('%s', (_name, reply, expected) => {
    expect(mutationOutcome(reply)).toMatchObject(expected as object);
  });
});

describe('snapshotOutcome', () => {
  it.each<[string, Reply, unknown]>([
    [
      'no answer',
      { status: 'reseau' },
      { kind: 'echec', message: 'Réseau Wi-Fi temporairement inaccessible.' },
    ],
    [
      '401 with text',
      { status: 401, body: { ok: false, erreur: "Session expirée après 5 minutes d'inactivité." } },
      { kind: 'refus', message: "Session expirée après 5 minutes d'inactivité." },
    ],
    [
      '403 without text',
      { status: 403, body: 'x' },
      { kind: 'refus', message: 'Session expirée ou révoquée par le Propriétaire.' },
    ],
    ['answer without account', { status: 200, body: { ok: true } }, { kind: 'echec' }],
  ])('%s', (_name, reply, expected) => {
    expect(snapshotOutcome(reply)).toMatchObject(expected as object);
  });

  it('keeps the tables apart from an answer that left them out', () => {
    const full = snapshotOutcome({
      status: 200,
      body: {
        ok: true,
        revision: 7,
        compte: { id: 'c' },
        structure: { nomOrganisme: 'Béthel' },
        tables: {},
      },
    });
    const light = snapshotOutcome({
      status: 200,
      body: { ok: true, revision: 7, compte: { id: 'c' } },
    });
    expect(full).toMatchObject({ kind: 'ok', snapshot: { revision: 7, tables: {} } });
    expect(light).toMatchObject({ kind: 'ok', snapshot: { revision: 7, tables: undefined } });
  });
});
