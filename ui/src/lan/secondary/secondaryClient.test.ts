import { describe, expect, it } from 'vitest';
import type { StoredRecord } from '../../modules/types';
import { memoryStorage } from '../../platform/storage';
import { ConflictQueue } from '../../sync/conflictQueue';
import type { Reply } from './answers';
import type { LanApi } from './lanApi';
import type { MutationRequest } from './mutationRequest';
import { readQueue } from './offlineQueue';
import { OFFLINE_SAVED, SecondaryClient, TOKEN_KEY } from './secondaryClient';

const T = 'fideles_eglise';
const rec = (id: string, v = 1, extra: Record<string, unknown> = {}) =>
  ({ id, op_uuid: `op-${id}-${v}`, version_enregistrement: v, ...extra }) as StoredRecord;
const compte = {
  id: 'c1',
  identifiant: 'marthe',
  nom_complet: 'Marthe N.',
  role: 'operateur',
  actif: true,
};

/** A main device that answers as scripted and records every request. */
class FakeServer {
  revision = 10;
  tables: Record<string, StoredRecord[]> = { [T]: [rec('a'), rec('b')] };
  online = true;
  mutateAnswers: Reply[] = [];
  snapshotStatus = 200;
  calls: string[] = [];
  sent: { m: MutationRequest; force: boolean }[] = [];
  snapshotRevisions: (number | undefined)[] = [];
  /** The revisions of the tables held named by snapshot requests. */
  tablesSince: (number | undefined)[] = [];
  /** When set, a request naming the tables held gets only these, marked partial. */
  changedTables: Record<string, StoredRecord[]> | undefined;
  logouts: string[] = [];
  /** The revisions named by requests waiting for a change. */
  awaited: (number | undefined)[] = [];
  /** Runs while an information request is answered (a wait passing, for one). */
  duringInfo = () => {};

  api: LanApi = {
    info: (awaitedRevision) => {
      this.calls.push('info');
      this.awaited.push(awaitedRevision);
      this.duringInfo();
      return Promise.resolve(
        this.online
          ? { status: 200, body: { mode_principal: true, revision: this.revision } }
          : { status: 'reseau' },
      );
    },
    redeem: () => Promise.resolve({ status: 'reseau' }),
    salt: () => Promise.resolve({ status: 'reseau' }),
    login: () => Promise.resolve({ status: 'reseau' }),
    snapshot: (_token, known, since) => {
      this.calls.push('snapshot');
      this.snapshotRevisions.push(known);
      this.tablesSince.push(since);
      if (!this.online) return Promise.resolve({ status: 'reseau' });
      if (this.snapshotStatus !== 200) {
        return Promise.resolve({
          status: this.snapshotStatus,
          body: { ok: false, erreur: 'Session révoquée par le Propriétaire.' },
        });
      }
      const body: Record<string, unknown> = { ok: true, revision: this.revision, compte };
      if (known !== this.revision) {
        body.structure = { nomOrganisme: 'Église Béthel' };
        body.tables = structuredClone(this.tables);
        if (since !== undefined && this.changedTables) {
          body.tables = structuredClone(this.changedTables);
          body.tables_partielles = true;
        }
      }
      return Promise.resolve({ status: 200, body });
    },
    mutate: (_token, m, force) => {
      this.calls.push(`mutate:${m.op_uuid}`);
      this.sent.push({ m, force });
      if (!this.online) return Promise.resolve({ status: 'reseau' });
      const scripted = this.mutateAnswers.shift();
      if (scripted) return Promise.resolve(scripted);
      this.revision++;
      const record =
        m.type === 'upsert'
          ? { ...m.record, version_enregistrement: (m.base_version ?? 0) + 1 }
          : undefined;
      return Promise.resolve({ status: 200, body: { ok: true, record, revision: this.revision } });
    },
    logout: (token) => {
      this.logouts.push(token);
      return Promise.resolve();
    },
  };
}

async function loggedInClient(server = new FakeServer()) {
  let ms = 1_000_000;
  const clock = { advance: (d: number) => (ms += d) };
  const session = memoryStorage();
  const local = memoryStorage();
  const conflicts = new ConflictQueue();
  const client = new SecondaryClient({ api: server.api, session, local, conflicts, now: () => ms });
  client.loggedIn(
    'jeton',
    { ...compte, nom_affiche: '', sel_hex: '', pin_hash_hex: '', cree_le: '' },
    {},
  );
  await client.loadSnapshot();
  server.calls.length = 0;
  return { client, server, session, local, conflicts, clock };
}

const save = (id: string, base: number, extra: Record<string, unknown> = {}) => ({
  type: 'upsert' as const,
  table: T,
  record: rec(id, base + 1, extra),
  base_version: base,
});

describe('sendMutation', () => {
  it('offline: queues the change, shows it in the registers and says so', async () => {
    const { client, server, local } = await loggedInClient();
    server.online = false;
    const answer = await client.sendMutation(save('a', 1, { nom_complet: 'Hors ligne' }));
    expect(answer).toMatchObject({ issue: 'hors_ligne', message: OFFLINE_SAVED });
    expect(readQueue(local)).toHaveLength(1);
    expect(client.current.online).toBe(false);
    expect(client.current.pending).toBe(1);
    expect(client.current.tables[T].find((r) => r.id === 'a')?.nom_complet).toBe('Hors ligne');
  });

  it('keeps the order: a change made while older ones wait goes after them', async () => {
    const { client, server } = await loggedInClient();
    server.online = false;
    await client.sendMutation(save('n1', 0));
    await client.sendMutation(save('n2', 0));
    server.online = true;
    server.sent.length = 0;
    await client.sendMutation(save('n3', 0));
    expect(server.sent.map((s) => s.m.type === 'upsert' && s.m.record.id)).toEqual([
      'n1',
      'n2',
      'n3',
    ]);
    expect(client.current.pending).toBe(0);
  });

  it('a conflict opens an entry for the dialog; nothing is queued', async () => {
    const { client, server, conflicts, local } = await loggedInClient();
    const current = rec('a', 3, { nom_complet: 'Version du maître' });
    server.mutateAnswers.push({
      status: 409,
      body: { ok: false, conflit: true, current, revision: 11 },
    });
    const answer = await client.sendMutation(save('a', 1, { nom_complet: 'Ma version' }));
    expect(answer.issue).toBe('conflit');
    expect(conflicts.list()).toEqual([
      expect.objectContaining({ table: T, id: 'a', distant: current, source: 'wifi' }),
    ]);
    expect(conflicts.list()[0].local.nom_complet).toBe('Ma version');
    expect(readQueue(local)).toEqual([]);
  });

  it('a refused session ends it: token gone, join page message, queue kept, no logout sent', async () => {
    const { client, server, session, local } = await loggedInClient();
    server.online = false;
    await client.sendMutation(save('n1', 0));
    server.online = true;
    server.mutateAnswers.push({
      status: 401,
      body: { ok: false, erreur: 'Session révoquée par le Propriétaire.' },
    });
    await client.sendMutation(save('n2', 0));
    expect(client.current).toMatchObject({
      token: '',
      compte: null,
      message: 'Session révoquée par le Propriétaire.',
    });
    expect(session.get(TOKEN_KEY)).toBeNull();
    expect(readQueue(local)).toHaveLength(1);
    expect(server.logouts).toEqual([]);
  });

  it("an operator's delete refused by the server shows its message; the session stays", async () => {
    const { client, server, session } = await loggedInClient();
    const message = 'Rôle Opérateur : suppression réservée au Gestionnaire ou au Propriétaire.';
    server.mutateAnswers.push({ status: 403, body: { ok: false, erreur: message } });
    const answer = await client.sendMutation({ type: 'delete', table: T, id: 'a' });
    expect(answer).toEqual({ issue: 'refuse', message });
    expect(client.current).toMatchObject({ token: 'jeton', message: '' });
    expect(client.current.compte?.identifiant).toBe('marthe');
    expect(session.get(TOKEN_KEY)).toBe('jeton');
    expect(client.current.tables[T].map((r) => r.id)).toEqual(['a', 'b']);
  });

  it('an accepted change right after the revision held needs no reload', async () => {
    const { client, server } = await loggedInClient();
    await client.sendMutation(save('a', 1, { nom_complet: 'Nouveau nom' }));
    expect(client.current.tables[T].find((r) => r.id === 'a')?.nom_complet).toBe('Nouveau nom');
    server.calls.length = 0;
    await client.tick();
    expect(server.calls).toEqual(['info']);
  });
});

describe('the 4-second turn', () => {
  it('loads the snapshot only when the revision changed, and a light one after a minute', async () => {
    const { client, server, clock } = await loggedInClient();
    await client.tick();
    await client.tick();
    expect(server.calls).toEqual(['info', 'info']);

    server.revision = 11;
    await client.tick();
    expect(server.calls.slice(2)).toEqual(['info', 'snapshot']);
    expect(server.snapshotRevisions.at(-1)).toBeUndefined();

    clock.advance(60_000);
    server.calls.length = 0;
    await client.tick();
    expect(server.calls).toEqual(['info', 'snapshot']);
    // The revision held is sent: the server may leave the tables out.
    expect(server.snapshotRevisions.at(-1)).toBe(11);
    // The light answer keeps the registers and the settings held.
    expect(client.current.tables[T]).toHaveLength(2);
    expect(client.current.settings.nomOrganisme).toBe('Église Béthel');
  });

  it('replays the queue instead of polling while changes wait', async () => {
    const { client, server } = await loggedInClient();
    server.online = false;
    await client.sendMutation(save('n1', 0));
    await client.tick();
    expect(client.current.online).toBe(false);
    server.online = true;
    server.calls.length = 0;
    await client.tick();
    expect(server.calls[0]).toMatch(/^mutate:/);
    expect(server.calls.at(-1)).toBe('snapshot');
    expect(client.current).toMatchObject({ online: true, pending: 0 });
  });

  it('a revocation found by the snapshot sends the page back to the join page', async () => {
    const { client, server } = await loggedInClient();
    server.revision++;
    server.snapshotStatus = 401;
    await client.tick();
    expect(client.current).toMatchObject({
      token: '',
      compte: null,
      message: 'Session révoquée par le Propriétaire.',
    });
  });
});

describe('waiting with the server for a change', () => {
  it('names the revision held and loads the snapshot as soon as a newer one is answered', async () => {
    const { client, server } = await loggedInClient();
    server.revision = 11;
    server.tables[T]!.push(rec('c'));
    expect(await client.watch()).toBe(true);
    expect(server.awaited).toEqual([10]);
    expect(server.calls).toEqual(['info', 'snapshot']);
    expect(client.current.tables[T]!.map((r) => r.id)).toEqual(['a', 'b', 'c']);
    // The next wait names the revision now held.
    server.calls.length = 0;
    await client.watch();
    expect(server.awaited.at(-1)).toBe(11);
  });

  it('tells a wait the server held from an answer it gave at once', async () => {
    const { client, server, clock } = await loggedInClient();
    server.duringInfo = () => clock.advance(20_000);
    expect(await client.watch()).toBe(true);
    server.duringInfo = () => clock.advance(5);
    expect(await client.watch()).toBe(false);
    expect(server.calls).toEqual(['info', 'info']);
  });

  it('leaves the checks to the turn when nothing can be taken', async () => {
    // Offline, a refused snapshot, or changes waiting to be replayed: no quick loop.
    const offline = await loggedInClient();
    offline.server.online = false;
    expect(await offline.client.watch()).toBe(false);

    const revoked = await loggedInClient();
    revoked.server.revision = 11;
    revoked.server.snapshotStatus = 401;
    expect(await revoked.client.watch()).toBe(false);
    expect(revoked.client.current.token).toBe('');
    expect(await revoked.client.watch()).toBe(false);

    const queued = await loggedInClient();
    queued.server.online = false;
    await queued.client.sendMutation(save('n1', 0));
    queued.server.online = true;
    queued.server.revision = 12;
    queued.server.calls.length = 0;
    expect(await queued.client.watch()).toBe(false);
    expect(queued.server.calls).toEqual(['info']);
  });
});

describe('tables changed since those held', () => {
  const K = 'caisse_eglise';

  it('a partial answer replaces the tables it carries and keeps the others', async () => {
    const { client, server } = await loggedInClient();
    expect(server.tablesSince.every((since) => since === undefined)).toBe(true);
    server.revision = 11;
    server.changedTables = { [K]: [rec('k1')] };
    await client.tick();
    expect(server.tablesSince.at(-1)).toBe(10);
    expect(client.current.tables[T]!.map((r) => r.id)).toEqual(['a', 'b']);
    expect(client.current.tables[K]!.map((r) => r.id)).toEqual(['k1']);
  });

  it("keeps the phone's own accepted change and its offline queue over a partial answer", async () => {
    const { client, server } = await loggedInClient();
    await client.sendMutation(save('n1', 0));
    expect(server.revision).toBe(11);
    server.online = false;
    await client.sendMutation(save('n2', 0));
    server.online = true;
    server.revision = 13;
    server.changedTables = { [K]: [rec('k1')] };
    await client.loadSnapshot();
    expect(server.tablesSince.at(-1)).toBe(11);
    expect(client.current.tables[T]!.map((r) => r.id).sort()).toEqual(['a', 'b', 'n1', 'n2']);
    expect(client.current.tables[K]!.map((r) => r.id)).toEqual(['k1']);
  });
});

describe('settling a Wi-Fi conflict', () => {
  it('"local" writes the local record over the main device\'s with force; queued saves of it go', async () => {
    const { client, server, local } = await loggedInClient();
    server.online = false;
    await client.sendMutation(save('a', 1, { nom_complet: 'Brouillon' }));
    await client.sendMutation(save('b', 1));
    server.online = true;
    server.sent.length = 0;
    const entry = {
      table: T,
      id: 'a',
      local: rec('a', 2, { nom_complet: 'Ma version' }),
      distant: rec('a', 4, { nom_complet: 'Maître' }),
      source: 'wifi' as const,
    };
    expect(await client.resolveConflict(entry, 'local')).toEqual({
      ok: true,
      message: 'Conflit résolu sur a (version locale conservée).',
    });
    expect(server.sent).toHaveLength(1);
    const { m, force } = server.sent[0];
    expect(force).toBe(true);
    expect(m).toMatchObject({
      type: 'upsert',
      base_version: 4,
      record: { nom_complet: 'Ma version' },
    });
    expect(m.op_uuid).not.toBe(entry.local.op_uuid);
    expect(readQueue(local).map((q) => q.type === 'upsert' && q.record.id)).toEqual(['b']);
  });

  it('"distant" sends nothing and drops the queued saves; offline, "local" leaves the conflict open', async () => {
    const { client, server, local } = await loggedInClient();
    server.online = false;
    await client.sendMutation(save('a', 1));
    const entry = {
      table: T,
      id: 'a',
      local: rec('a', 2),
      distant: rec('a', 3),
      source: 'wifi' as const,
    };
    expect(await client.resolveConflict(entry, 'local')).toEqual({
      ok: false,
      message: "Résolution impossible\u00a0: l'appareil maître est injoignable sur le Wi-Fi local.",
    });
    expect(readQueue(local)).toHaveLength(1);
    server.online = true;
    server.sent.length = 0;
    expect((await client.resolveConflict(entry, 'distant')).ok).toBe(true);
    expect(server.sent).toEqual([]);
    expect(readQueue(local)).toEqual([]);
  });
});

describe('disconnecting', () => {
  it('by choice tells the server and forgets the registers, not the queue', async () => {
    const { client, server, local } = await loggedInClient();
    server.online = false;
    await client.sendMutation(save('n', 0));
    client.disconnect("Vous avez été déconnecté de l'équipe.", true);
    expect(server.logouts).toEqual(['jeton']);
    expect(client.current.tables[T]).toEqual([]);
    expect(readQueue(local)).toHaveLength(1);
  });

  it('resume: a token refused at page load is removed and its message shown', async () => {
    const server = new FakeServer();
    server.snapshotStatus = 401;
    const session = memoryStorage({ [TOKEN_KEY]: 'ancien' });
    const client = new SecondaryClient({
      api: server.api,
      session,
      local: memoryStorage(),
      conflicts: new ConflictQueue(),
    });
    await client.resume();
    expect(session.get(TOKEN_KEY)).toBeNull();
    expect(client.current).toMatchObject({
      compte: null,
      message: 'Session révoquée par le Propriétaire.',
    });
  });
});
