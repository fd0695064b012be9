import { describe, expect, it } from 'vitest';
import { freshStore } from '../store/testing';
import type { UserAccount } from './account';
import { accountToCheck } from './lockCheck';
import { createOwnerAccount } from './ownerAccount';
import { emptySetupForm, ownerSetupSettings } from './ownerSetup';
import {
  issueRecoveryCode,
  NEW_PIN_FORMAT,
  NO_RECOVERY_CODE,
  PINS_DIFFER,
  RECOVERY_CODE_FORMAT,
  resetPinWithRecoveryCode,
  WRONG_RECOVERY_CODE,
} from './pinRecovery';
import { hashRecoveryCode } from './recoveryCode';
import { hashSecret } from './secretHash';

const settings = ownerSetupSettings({ ...emptySetupForm, nomOrganisme: 'Église Béthel' });

// Every PIN and code is hashed with 600 000 PBKDF2 iterations: these tests take seconds.
describe('a new PIN with the recovery code', { timeout: 30_000 }, () => {
  it('refuses what it cannot accept, by field, and writes nothing', async () => {
    const { store } = await freshStore();
    const { compte, codeSecours } = await createOwnerAccount(store, 'Pasteur', '042917', settings);
    const before = await store.db.count('journal');
    const cases: [string, string, string, string, string][] = [
      ['1234', '135790', '135790', 'code', RECOVERY_CODE_FORMAT],
      [codeSecours, '13579', '13579', 'pin', NEW_PIN_FORMAT],
      [codeSecours, '13a790', '13a790', 'pin', NEW_PIN_FORMAT],
      [codeSecours, '135790', '135791', 'confirmation', PINS_DIFFER],
      ['ZZZZ-ZZZZ-ZZZZ-ZZZZ', '135790', '135790', 'code', WRONG_RECOVERY_CODE],
    ];
    for (const [code, pin, again, champ, message] of cases) {
      expect(await resetPinWithRecoveryCode(store, compte, code, pin, again)).toEqual({
        ok: false,
        champ,
        message,
      });
    }
    const withoutCode = { ...compte, secours_hash_hex: undefined };
    expect(
      await resetPinWithRecoveryCode(store, withoutCode, codeSecours, '135790', '135790'),
    ).toEqual({
      ok: false,
      champ: 'code',
      message: NO_RECOVERY_CODE,
    });
    expect(await store.db.count('journal')).toBe(before);
    expect(await store.db.get('comptes', compte.id)).toEqual(compte);
  });

  it('sets the new PIN, uses the code up for a new one, and journals the change', async () => {
    const { store } = await freshStore();
    const { compte, codeSecours } = await createOwnerAccount(store, 'Pasteur', '042917', settings);
    const typed = codeSecours.toLowerCase().replaceAll('-', ' ');
    const answer = await resetPinWithRecoveryCode(store, compte, typed, '135790', '135790');
    if (!answer.ok) throw new Error(answer.message);
    const stored = (await store.db.get('comptes', compte.id)) as UserAccount;
    expect(stored).toEqual(answer.compte);
    expect(stored.sel_hex).toBe(compte.sel_hex);
    expect(stored.pin_hash_hex).toBe(await hashSecret('135790', compte.sel_hex));
    expect(answer.codeSecours).not.toBe(codeSecours);
    expect(stored.secours_hash_hex).toBe(
      await hashRecoveryCode(answer.codeSecours, compte.sel_hex),
    );
    expect(accountToCheck([stored], 'pasteur', '135790')).toEqual({ compte: stored });
    // The old code no longer opens anything.
    expect(
      await resetPinWithRecoveryCode(store, stored, codeSecours, '111111', '111111'),
    ).toMatchObject({
      ok: false,
      message: WRONG_RECOVERY_CODE,
    });
    const [last] = await store.recentJournal(1);
    expect(last).toMatchObject({ action: 'REINITIALISATION_PIN', cible: 'Pasteur' });
    expect((await store.verifyJournal()).intact).toBe(true);
  });

  it('gives an owner without a recovery code one, journalled', async () => {
    const { store } = await freshStore();
    const { compte } = await createOwnerAccount(store, 'Pasteur', '042917', settings);
    const older = { ...compte };
    delete older.secours_hash_hex;
    await store.db.put('comptes', older);
    const issued = await issueRecoveryCode(store, older);
    expect(await store.db.get('comptes', compte.id)).toEqual(issued.compte);
    expect(issued.compte.secours_hash_hex).toBe(
      await hashRecoveryCode(issued.codeSecours, compte.sel_hex),
    );
    const [last] = await store.recentJournal(1);
    expect(last).toMatchObject({ action: 'CODE_SECOURS_REMIS', details: 'compte_existant' });
  });
});
