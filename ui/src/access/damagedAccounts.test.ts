import { describe, expect, it } from 'vitest';
import { damagedAccountsMessage } from './damagedAccounts';

describe('damagedAccountsMessage', () => {
  it('says nothing when no row is damaged', () => {
    expect(damagedAccountsMessage(0, 2)).toBe('');
  });

  it('says that nobody can unlock, that the data is untouched and what to do', () => {
    const text = damagedAccountsMessage(2, 0);
    expect(text).toMatch(/^Les comptes d'accès enregistrés sur cet appareil sont endommagés/);
    expect(text).toContain('aucun compte ne peut être déverrouillé');
    expect(text).toContain("Vos registres n'ont pas été modifiés.");
    expect(text).toContain('ne contient pas les comptes');
    expect(text).not.toMatch(/ [:;!?]/);
  });

  it.each([
    [1, "1 compte d'accès endommagé (informations manquantes) est ignoré sur cet appareil"],
    [3, "3 comptes d'accès endommagés (informations manquantes) sont ignorés sur cet appareil"],
  ])('counts %i damaged row(s) beside usable accounts', (n, start) => {
    expect(damagedAccountsMessage(n, 1)).toBe(
      `${start}\u00a0; les autres comptes restent utilisables.`,
    );
  });
});
