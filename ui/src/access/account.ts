import type { SecretHash } from './secretHash';

/** One record of `comptes`: the owner or a collaborator. */
export interface UserAccount {
  id: string;
  identifiant: string;
  nom_affiche: string;
  nom_complet: string;
  role: string;
  sel_hex: string;
  pin_hash_hex: SecretHash | string;
  actif: boolean;
  cree_le: string;
  mot_de_passe_hash_hex?: string;
  premier_acces?: boolean;
  telephone_whatsapp?: string;
  /** The owner's recovery code, as a secret hash with the account's salt. */
  secours_hash_hex?: SecretHash | string;
}

/** Accounts read from storage: only objects with the fields a lock check relies on. */
export function validAccounts(rows: readonly unknown[]): UserAccount[] {
  return readAccountRows(rows).comptes;
}

/** The rows of `comptes`: the usable accounts, and how many rows are damaged. */
export function readAccountRows(rows: readonly unknown[]): {
  comptes: UserAccount[];
  endommages: number;
} {
  const comptes = usableAccounts(rows);
  return { comptes, endommages: rows.length - comptes.length };
}

function usableAccounts(rows: readonly unknown[]): UserAccount[] {
  return rows.filter((row): row is UserAccount => {
    if (row === null || typeof row !== 'object') return false;
    const r = row as Record<string, unknown>;
    return (
      typeof r.id === 'string' &&
      typeof r.identifiant === 'string' &&
      typeof r.sel_hex === 'string' &&
      typeof r.pin_hash_hex === 'string'
    );
  });
}
