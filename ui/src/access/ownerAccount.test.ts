import { describe, expect, it } from 'vitest';
import { openDatabase } from '../store/database';
import { RecordStore } from '../store/recordStore';
import { ACCOUNTS_EXIST, createOwnerAccount } from './ownerAccount';
import { emptySetupForm, ownerSetupSettings } from './ownerSetup';
import { hashRecoveryCode } from './recoveryCode';
import { hashSecret } from './secretHash';
import { accountToCheck } from './lockCheck';
import type { UserAccount } from './account';

let n = 0;
const freshStore = async () => new RecordStore(await openDatabase(`test-owner-${++n}`));

describe('createOwnerAccount', () => {
  it('refuses a device that already holds account rows, damaged ones included', async () => {
    const store = await freshStore();
    await store.db.put('comptes', { id: 'abime', identifiant: 'pasteur' });
    const settings = ownerSetupSettings({ ...emptySetupForm, nomOrganisme: 'Église Béthel' });
    await expect(createOwnerAccount(store, 'Intrus', '012345', settings)).rejects.toThrow(
      ACCOUNTS_EXIST,
    );
    expect(await store.db.count('comptes')).toBe(1);
    expect(await store.db.count('journal')).toBe(0);
    expect(await store.readValue('parametres', 'structure')).toBeUndefined();
  });

  it('writes the owner, the settings and one chained journal entry', async () => {
    const store = await freshStore();
    const settings = ownerSetupSettings({ ...emptySetupForm, nomOrganisme: 'Église Béthel' });
    const { compte: owner, codeSecours } = await createOwnerAccount(
      store,
      '  Pasteur ',
      '012345',
      settings,
    );

    const accounts = await store.readAll<UserAccount>('comptes');
    expect(accounts).toEqual([owner]);
    expect(owner).toMatchObject({
      identifiant: 'Pasteur',
      nom_affiche: 'Pasteur',
      nom_complet: 'Pasteur',
      role: 'proprietaire',
      actif: true,
    });
    expect(owner).not.toHaveProperty('mot_de_passe_hash_hex');
    expect(owner.sel_hex).toMatch(/^[0-9a-f]{32}$/);
    expect(owner.pin_hash_hex).toBe(await hashSecret('012345', owner.sel_hex));
    expect(JSON.stringify(accounts)).not.toContain('012345');
    // The recovery code is answered once and stored only as its hash.
    expect(codeSecours).toMatch(/^[0-9A-Z]{4}(-[0-9A-Z]{4}){3}$/);
    expect(owner.secours_hash_hex).toBe(await hashRecoveryCode(codeSecours, owner.sel_hex));
    expect(JSON.stringify(accounts)).not.toContain(codeSecours.slice(0, 4));

    expect(await store.readValue('parametres', 'structure')).toEqual(settings);
    const journal = (await store.recentJournal(10)).reverse();
    expect(journal).toHaveLength(2);
    expect(journal.map((e) => [e.action, e.cible, e.details])).toEqual([
      ['INITIALISATION', 'appareil_maitre', 'Église Béthel'],
      ['CODE_SECOURS_REMIS', 'Pasteur', 'creation'],
    ]);
    expect((await store.verifyJournal()).intact).toBe(true);

    // The lock screen finds the owner typed in lower case.
    expect(accountToCheck(accounts, 'pasteur', '012345')).toEqual({ compte: owner });
  });

  it("takes the signatory's name as the owner's full name", async () => {
    const store = await freshStore();
    const settings = ownerSetupSettings({ ...emptySetupForm, signataireNom: 'Jean Mabiala' });
    expect(
      (await createOwnerAccount(store, 'pasteur', '111111', settings)).compte.nom_complet,
    ).toBe('Jean Mabiala');
  });
});
