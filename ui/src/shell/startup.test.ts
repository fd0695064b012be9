import { afterEach, describe, expect, it, vi } from 'vitest';
import { INVITATIONS_KEY, type Invitation } from '../access/invitations';
import { DEFAULT_SERVER_VIEW, type ServerView } from '../lan/serverView';
import type { HostBridge } from '../platform/host';
import { openDatabase } from '../store/database';
import { RecordStore } from '../store/recordStore';
import { startMainDevice } from './startup';

const invitation = (code: string, statut = 'active'): Invitation => ({
  code,
  collaborateur_id: `id-${code}`,
  identifiant: 'diacre',
  nom_complet: 'Paul Nkounkou',
  telephone_whatsapp: '+242 06 000 00 00',
  lien_local: `http://192.168.1.20:47820/rejoindre-equipe?invite=${code}`,
  cree_le: '2026-12-14T10:00:00.000Z',
  expire_le: '2026-12-14T10:15:00.000Z',
  expire_le_ms: Date.parse('2026-12-14T10:15:00.000Z'),
  statut,
});

let databases = 0;
async function storeWith(invitations: unknown): Promise<RecordStore> {
  const store = new RecordStore(await openDatabase(`test-startup-${++databases}`));
  if (invitations !== undefined) {
    await store.db.put('meta', { cle: INVITATIONS_KEY, valeur: invitations });
  }
  return store;
}

function withHost(answer: (name: string) => Promise<unknown>) {
  const bridge: HostBridge = { invoke: vi.fn((name: string) => answer(name)) };
  vi.stubGlobal('window', { __ORVANE_HOTE__: bridge });
  return bridge;
}

describe('startMainDevice', () => {
  afterEach(() => vi.unstubAllGlobals());

  const valid = [invitation('123456'), invitation('000042', 'consommee')];
  it.each([
    ['missing', undefined, []],
    ['not a list', { code: '123456', statut: 'active' }, []],
    ['a text', 'invitations', []],
    ['a list, newest first', valid, valid],
    ['a list with unreadable entries', [null, valid[0], 'x', { code: 7 }, [], valid[1]], valid],
  ])('reads the invitations: %s', async (_, stored, expected) => {
    const start = await startMainDevice(await storeWith(stored));
    expect(start.invitations).toEqual(expected);
  });

  it.each([
    ['no row', [], 'sans-compte', 0],
    [
      'a row without salt and hash',
      [{ id: 'c1', identifiant: 'pasteur', role: 'proprietaire' }],
      'comptes-endommages',
      1,
    ],
    [
      'a row without identifier',
      [{ id: 'c1', sel_hex: 'ab', pin_hash_hex: 'cd' }],
      'comptes-endommages',
      1,
    ],
  ])(
    'offers the set-up only for a truly empty accounts table: %s',
    async (_, rows, etat, damaged) => {
      const store = await storeWith(undefined);
      for (const row of rows) await store.db.put('comptes', row);
      const start = await startMainDevice(store);
      expect(start.session.etat).toBe(etat);
      expect(start.damagedAccounts).toBe(damaged);
    },
  );

  it('takes the server as not running without the desktop host', async () => {
    const start = await startMainDevice(await storeWith(undefined));
    expect(start.serveur).toEqual(DEFAULT_SERVER_VIEW);
  });

  const running: ServerView = {
    actif: true,
    ip: '192.168.1.20',
    port: 47820,
    url_base: 'http://192.168.1.20:47820',
    sessions: [{ token: 'abc', identifiant: 'diacre', expire_le_ms: 1 }],
    revision: 12,
  };
  it.each([
    ['a running server', () => Promise.resolve(JSON.stringify(running)), running],
    ['a failed call', () => Promise.reject(new Error('Commande inconnue')), DEFAULT_SERVER_VIEW],
    ['text that is not JSON', () => Promise.resolve('<html>'), DEFAULT_SERVER_VIEW],
    ['a JSON list', () => Promise.resolve('[1,2]'), DEFAULT_SERVER_VIEW],
    ['an object instead of text', () => Promise.resolve(running), DEFAULT_SERVER_VIEW],
    [
      'keys of the wrong type',
      () =>
        Promise.resolve(
          JSON.stringify({ actif: 'oui', ip: 5, port: 70000, url_base: null, sessions: {} }),
        ),
      DEFAULT_SERVER_VIEW,
    ],
    [
      'sessions that are not objects',
      () => Promise.resolve(JSON.stringify({ ...running, sessions: [1, running.sessions[0]] })),
      running,
    ],
  ])('asks the desktop host for the server state: %s', async (_, answer, expected) => {
    const bridge = withHost(answer);
    const start = await startMainDevice(await storeWith(undefined));
    expect(start.serveur).toEqual(expected);
    expect(bridge.invoke).toHaveBeenCalledWith('etat_serveur_wifi', {});
  });
});
