import type { UserAccount } from './account';

/** A small account for tests; the hash fields are placeholders unless given. */
export function account(identifiant: string, over: Partial<UserAccount> = {}): UserAccount {
  return {
    id: `id-${identifiant}`,
    identifiant,
    nom_affiche: identifiant,
    nom_complet: identifiant,
    role: 'lecteur',
    sel_hex: '00112233445566778899aabbccddeeff',
    pin_hash_hex: '0'.repeat(64),
    actif: true,
    cree_le: '2026-01-01T00:00:00.000Z',
    ...over,
  };
}
