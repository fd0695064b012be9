import { afterEach, describe, expect, it } from 'vitest';
import { setClock } from '../platform/clock';
import type { JournalEntry } from '../store/schema';
import { freshStore } from '../store/testing';
import type { UserAccount } from './account';
import { DUPLICATE_IDENTIFIER, INCOMPLETE_FORM, type CollaboratorForm } from './collaborator';
import { INVITATIONS_KEY, readInvitationList } from './invitations';
import { hashSecret } from './secretHash';
import {
  confirmInvitationCode,
  createCollaborator,
  inviteAgain,
  setCollaboratorActive,
} from './teamWrites';
import { account } from './testAccounts';

const form: CollaboratorForm = {
  nomComplet: 'Marthe Nkounkou',
  identifiant: ' Marthe ',
  pin: '004217',
  motDePasse: 'Mot de passe ',
  telephone: '+242 06 123 45 67',
  role: 'operateur',
  nomWifi: 'Wi-Fi Équipe',
};
const BASE = 'http://192.168.1.20:47820';
const T0 = Date.UTC(2026, 11, 14, 9, 30, 0, 0);

let ms = T0;
let restore = () => undefined as void;
afterEach(() => restore());

async function setUp() {
  ms = T0;
  restore = setClock(() => new Date(ms));
  const { store } = await freshStore();
  await store.db.put('comptes', account('Pasteur', { id: 'owner', role: 'proprietaire' }));
  return store;
}

type Store = Awaited<ReturnType<typeof setUp>>;
const journal = async (store: Store) =>
  (await store.db.getAllFromIndex('journal', 'sequence')) as JournalEntry[];
const invitations = async (store: Store) =>
  readInvitationList(await store.readValue('meta', INVITATIONS_KEY));

async function created(store: Store, over: Partial<CollaboratorForm> = {}) {
  const result = await createCollaborator(store, { ...form, ...over }, 'Pasteur', BASE);
  if (!result.ok) throw new Error(result.message);
  return result;
}

describe('createCollaborator', () => {
  it('writes the account, its invitation and one journal entry holding no secret', async () => {
    const store = await setUp();
    const result = await created(store);
    expect(result.message).toBe(
      `Collaborateur créé (premier accès protégé). Invitation ${result.invitation.code} valable 15 minutes prête.`,
    );

    const stored = (await store.db.get('comptes', result.account.id)) as UserAccount;
    expect(stored).toMatchObject({ identifiant: 'marthe', role: 'operateur', premier_acces: true });
    expect(stored.pin_hash_hex).toBe(await hashSecret('004217', stored.sel_hex));
    expect(stored.mot_de_passe_hash_hex).toBe(await hashSecret('Mot de passe ', stored.sel_hex));

    expect(await invitations(store)).toEqual([result.invitation]);
    expect(result.invitation).toMatchObject({
      collaborateur_id: stored.id,
      telephone_whatsapp: '+242 06 123 45 67',
      statut: 'active',
      expire_le_ms: T0 + 15 * 60_000,
    });

    const entries = await journal(store);
    expect(entries).toHaveLength(1);
    expect(entries[0]).toMatchObject({
      utilisateur: 'Pasteur',
      action: 'AJOUT_COLLABORATEUR',
      cible: 'marthe',
      details: 'operateur',
    });
    const everything = JSON.stringify([entries, await store.db.getAll('meta'), stored]);
    expect(everything).not.toContain('004217');
    expect(everything).not.toContain('Mot de passe');
    expect(await store.verifyJournal()).toEqual({ intact: true, total: 1 });
  });

  it.each([
    ['an identifier held with another case', { identifiant: 'PASTEUR' }, DUPLICATE_IDENTIFIER],
    ['a password of 5 characters', { motDePasse: '12345' }, INCOMPLETE_FORM],
  ] as [string, Partial<CollaboratorForm>, string][])(
    'refuses %s and writes nothing',
    async (_n, over, message) => {
      const store = await setUp();
      const result = await createCollaborator(store, { ...form, ...over }, 'Pasteur', BASE);
      expect(result).toMatchObject({ ok: false, message });
      expect(await store.readAll('comptes')).toHaveLength(1);
      expect(await journal(store)).toEqual([]);
      expect(await invitations(store)).toEqual([]);
    },
  );

  it('refuses a second collaborator differing only by case', async () => {
    const store = await setUp();
    await created(store);
    const again = await createCollaborator(store, { ...form, identifiant: 'MARTHE' }, 'P', BASE);
    expect(again).toMatchObject({ ok: false, message: DUPLICATE_IDENTIFIER, champ: 'identifiant' });
    expect(await store.readAll('comptes')).toHaveLength(2);
  });
});

describe('invitations of an existing collaborator', () => {
  it('re-inviting keeps the earlier code usable until it expires', async () => {
    const store = await setUp();
    const { account: marthe, invitation: first } = await created(store);
    ms += 5 * 60_000;
    const again = await inviteAgain(store, marthe, BASE);
    if (!again.ok) throw new Error(again.message);
    expect(again.message).toBe(
      `Nouvelle invitation 15 minutes générée pour Marthe Nkounkou\u00a0: code ${again.invitation.code}.`,
    );
    expect((await invitations(store)).map((i) => i.code)).toEqual([
      again.invitation.code,
      first.code,
    ]);

    // At the first code's exact expiry instant it still opens.
    ms = first.expire_le_ms;
    const used = await confirmInvitationCode(store, first.code);
    expect(used).toMatchObject({
      ok: true,
      message: `Invitation ${first.code} vérifiée et validée pour Marthe Nkounkou (marthe). Ce collaborateur peut se connecter.`,
    });
    expect((await invitations(store)).map((i) => i.statut)).toEqual(
      again.invitation.code === first.code ? ['consommee', 'consommee'] : ['active', 'consommee'],
    );
    const last = (await journal(store)).at(-1);
    expect(last).toMatchObject({
      utilisateur: 'marthe',
      action: 'INVITATION_VALIDEE',
      cible: first.code,
      details: '15min_ok',
    });

    expect(await confirmInvitationCode(store, first.code)).toEqual({
      ok: false,
      message: 'Cette invitation a déjà été utilisée.',
    });
  });

  it('one millisecond after the expiry the code is refused and nothing is written', async () => {
    const store = await setUp();
    const { invitation } = await created(store);
    ms = invitation.expire_le_ms + 1;
    const before = await journal(store);
    expect(await confirmInvitationCode(store, invitation.code)).toEqual({
      ok: false,
      message: 'Cette invitation de 15 minutes a expiré. Demandez-en une nouvelle au propriétaire.',
    });
    expect(await journal(store)).toEqual(before);
    expect((await invitations(store))[0].statut).toBe('active');
  });

  it('a revoked collaborator gets no new invitation', async () => {
    const store = await setUp();
    const { account: marthe } = await created(store);
    const result = await inviteAgain(store, { ...marthe, actif: false }, BASE);
    expect(result.ok).toBe(false);
    expect(await invitations(store)).toHaveLength(1);
  });
});

describe('setCollaboratorActive', () => {
  it('revokes and reactivates with their journal entries', async () => {
    const store = await setUp();
    const { account: marthe } = await created(store);
    expect(await setCollaboratorActive(store, marthe.id, false, 'Pasteur')).toMatchObject({
      ok: true,
      message: 'Accès de marthe révoqué immédiatement.',
      account: { actif: false },
    });
    expect(((await store.db.get('comptes', marthe.id)) as UserAccount).actif).toBe(false);
    expect(await setCollaboratorActive(store, marthe.id, true, 'Pasteur')).toMatchObject({
      ok: true,
      message: 'Compte marthe réactivé.',
    });
    expect((await journal(store)).slice(1).map((e) => [e.action, e.cible, e.details])).toEqual([
      ['REVOCATION_COLLAB', 'marthe', 'operateur'],
      ['REACTIVATION_COLLAB', 'marthe', 'operateur'],
    ]);
    expect(await store.verifyJournal()).toEqual({ intact: true, total: 3 });
  });

  it("never revokes the owner's account", async () => {
    const store = await setUp();
    const result = await setCollaboratorActive(store, 'owner', false, 'Pasteur');
    expect(result.ok).toBe(false);
    expect(((await store.db.get('comptes', 'owner')) as UserAccount).actif).toBe(true);
    expect(await journal(store)).toEqual([]);
  });
});
