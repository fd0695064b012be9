import { afterEach, describe, expect, it, vi } from 'vitest';
import { INVITATIONS_KEY, type Invitation } from '../../access/invitations';
import { account } from '../../access/testAccounts';
import type { HostBridge } from '../../platform/host';
import { readChurchSettings } from '../../shell/churchSettings';
import type { JournalEntry } from '../../store/schema';
import { freshStore } from '../../store/testing';
import { LanCoordinator } from './coordinator';

const T = 'fideles_eglise';

/** The desktop host's LAN commands, as far as the coordinator uses them. */
function fakeHost() {
  const host = {
    pushes: [] as Record<string, unknown>[],
    queue: [] as unknown[],
    comptes_maj: null as unknown,
    invitations_maj: null as unknown,
    revision: 1,
  };
  const bridge: HostBridge = {
    invoke: vi.fn((name: string, args: Record<string, unknown>) => {
      switch (name) {
        case 'demarrer_serveur_wifi':
        case 'maj_snapshot_wifi':
          host.pushes.push(JSON.parse(String(args.snapshotJson)) as Record<string, unknown>);
          host.revision++;
          return Promise.resolve(
            name === 'maj_snapshot_wifi'
              ? JSON.stringify({ ok: true, revision: host.revision })
              : JSON.stringify({
                  actif: true,
                  ip: '192.168.1.20',
                  port: 47820,
                  url_base: 'http://192.168.1.20:47820',
                  sessions: [],
                  revision: host.revision,
                }),
          );
        case 'tirer_mutations_wifi': {
          const answer = {
            mutations: host.queue,
            comptes_maj: host.comptes_maj,
            invitations_maj: host.invitations_maj,
            sessions: [],
            revision: host.revision,
          };
          host.queue = [];
          host.comptes_maj = null;
          host.invitations_maj = null;
          return Promise.resolve(JSON.stringify(answer));
        }
        default:
          return Promise.resolve(null);
      }
    }),
  };
  vi.stubGlobal('window', { __ORVANE_HOTE__: bridge });
  return host;
}

async function running() {
  const { store } = await freshStore();
  const host = fakeHost();
  const onRecords = vi.fn();
  const coordinator = new LanCoordinator({
    store,
    settings: () => readChurchSettings(undefined),
    invitations: () => [],
    actor: () => 'pasteur',
    onServerView: () => undefined,
    onAccounts: () => Promise.resolve(),
    onInvitations: () => undefined,
    onRecords,
  });
  const started = await coordinator.toggle();
  await coordinator.pullPass();
  return { store, host, coordinator, onRecords, started };
}

const journal = async (store: Awaited<ReturnType<typeof freshStore>>['store']) =>
  (await store.db.getAllFromIndex('journal', 'sequence')) as JournalEntry[];

describe('LanCoordinator', () => {
  afterEach(() => {
    vi.unstubAllGlobals();
  });

  it('starts with a snapshot, journals the start and pushes nothing more while nothing changes', async () => {
    const { store, host, coordinator, started } = await running();
    expect(started.message).toBe(
      "Partage Wi-Fi local actif sur http://192.168.1.20:47820. Vos collaborateurs peuvent scanner le QR Code ou ouvrir le lien d'invitation.",
    );
    expect((await journal(store)).at(-1)).toMatchObject({
      action: 'DEMARRAGE_WIFI_LOCAL',
      cible: 'http://192.168.1.20:47820',
      details: 'actif',
    });
    const before = host.pushes.length;
    for (let i = 0; i < 5; i++) await coordinator.pullPass();
    expect(host.pushes.length).toBe(before);
    coordinator.dispose();
  });

  it('applies pulled changes with the collaborator as user, then pushes once', async () => {
    const { store, host, coordinator, onRecords } = await running();
    const before = host.pushes.length;
    host.queue = [
      {
        op_uuid: 'op-1',
        type: 'upsert',
        table: T,
        record: { id: 'f1', nom_complet: 'Marthe', version_enregistrement: 1 },
        utilisateur: 'marthe',
      },
      {
        op_uuid: 'op-2',
        type: 'upsert',
        table: 'comptes',
        record: { id: 'intrus', role: 'proprietaire' },
      },
    ];
    await coordinator.pullPass();
    expect((await store.readRecords(T)).map((r) => [r.id, r.nom_complet, r.op_uuid])).toEqual([
      ['f1', 'Marthe', 'op-1'],
    ]);
    expect(await store.readAll('comptes')).toEqual([]);
    expect((await journal(store)).at(-1)).toMatchObject({
      utilisateur: 'marthe',
      action: 'CREATION',
      cible: `${T}:f1`,
    });
    expect(onRecords).toHaveBeenCalledTimes(1);
    expect(host.pushes.length).toBe(before + 1);
    const pushed = host.pushes.at(-1) as { tables: Record<string, unknown[]> };
    expect(pushed.tables[T]).toHaveLength(1);

    // The same operation pulled again writes nothing.
    const entries = (await journal(store)).length;
    host.queue = [
      {
        op_uuid: 'op-1',
        type: 'upsert',
        table: T,
        record: { id: 'f1', nom_complet: 'Autre' },
        utilisateur: 'marthe',
      },
    ];
    await coordinator.pullPass();
    expect((await store.readRecords(T))[0].nom_complet).toBe('Marthe');
    expect((await journal(store)).length).toBe(entries);
    coordinator.dispose();
  });

  it('a change made on the main device is pushed at the next pass', async () => {
    const { store, host, coordinator } = await running();
    const before = host.pushes.length;
    await store.saveRecord(T, { nom_complet: 'Local', est_formation: false }, 'pasteur');
    await store.saveRecord(T, { nom_complet: 'Formation' }, 'pasteur', true);
    await coordinator.pullPass();
    expect(host.pushes.length).toBe(before + 1);
    const pushed = host.pushes.at(-1) as { tables: Record<string, { nom_complet: string }[]> };
    // Training records never leave the device.
    expect(pushed.tables[T].map((r) => r.nom_complet)).toEqual(['Local']);
    coordinator.dispose();
  });

  it('takes back a personalised first access and the invitation statuses', async () => {
    const { store, host, coordinator } = await running();
    const marthe = account('marthe', { role: 'operateur', premier_acces: true });
    await store.db.put('comptes', marthe);
    const invitation: Invitation = {
      code: '004217',
      collaborateur_id: marthe.id,
      identifiant: 'marthe',
      nom_complet: 'marthe',
      telephone_whatsapp: '',
      lien_local: '',
      cree_le: '2026-12-14T10:00:00.000Z',
      expire_le: '2026-12-14T10:15:00.000Z',
      expire_le_ms: Date.parse('2026-12-14T10:15:00.000Z'),
      statut: 'active',
    };
    await store.db.put('meta', { cle: INVITATIONS_KEY, valeur: [invitation] });
    host.comptes_maj = [
      {
        ...marthe,
        sel_hex: 'a'.repeat(32),
        pin_hash_hex: 'b'.repeat(64),
        mot_de_passe_hash_hex: 'c'.repeat(64),
        premier_acces: false,
      },
    ];
    host.invitations_maj = [{ ...invitation, statut: 'consommee' }];
    await coordinator.pullPass();
    expect(await store.readAll('comptes')).toEqual([
      {
        ...marthe,
        sel_hex: 'a'.repeat(32),
        pin_hash_hex: 'b'.repeat(64),
        mot_de_passe_hash_hex: 'c'.repeat(64),
        premier_acces: false,
      },
    ]);
    expect(await store.readValue('meta', INVITATIONS_KEY)).toEqual([
      { ...invitation, statut: 'consommee' },
    ]);
    const pushed = host.pushes.at(-1) as {
      comptes: { premier_acces: boolean }[];
      invitations: Invitation[];
    };
    expect(pushed.comptes[0].premier_acces).toBe(false);
    expect(pushed.invitations[0].statut).toBe('consommee');
    coordinator.dispose();
  });

  it('stops, journals the stop and pulls no more', async () => {
    const { store, coordinator } = await running();
    const stopped = await coordinator.toggle();
    expect(stopped).toEqual({
      ok: true,
      message: 'Partage Wi-Fi local arrêté. Aucun appareil secondaire ne peut plus se connecter.',
    });
    expect(coordinator.serverView.actif).toBe(false);
    expect((await journal(store)).at(-1)).toMatchObject({
      action: 'ARRET_WIFI_LOCAL',
      cible: 'serveur_lan',
    });
  });
});
