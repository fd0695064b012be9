import type { UserAccount } from './account';
import { roleLabel } from './roles';

export type BadgeColour = 'vert' | 'orange' | 'rouge' | 'gris';

export interface Badge {
  texte: string;
  couleur: BadgeColour | null;
}

export const isOwner = (account: UserAccount) => account.role === 'proprietaire';

/** The accounts table's order: the owner first, then by identifier in French order. */
export function accountsInTableOrder(accounts: readonly UserAccount[]): UserAccount[] {
  const owners = accounts.filter(isOwner);
  const others = accounts
    .filter((a) => !isOwner(a))
    .sort((a, b) => a.identifiant.localeCompare(b.identifiant, 'fr'));
  return [...owners, ...others];
}

/** "—" for the owner, "À personnaliser" until the collaborator's first login, else "Personnalisé". */
export function firstAccessBadge(account: UserAccount): Badge {
  if (isOwner(account)) return { texte: '—', couleur: null };
  return account.premier_acces === true
    ? { texte: 'À personnaliser', couleur: 'orange' }
    : { texte: 'Personnalisé', couleur: 'vert' };
}

export function statusBadge(account: UserAccount): Badge {
  return account.actif === true
    ? { texte: 'Actif', couleur: 'vert' }
    : { texte: 'Révoqué', couleur: 'rouge' };
}

/** The texts of one row, as the screen shows them and the team document prints them. */
export function accountRowTexts(account: UserAccount): string[] {
  return [
    account.identifiant,
    account.nom_complet,
    roleLabel(account.role),
    firstAccessBadge(account).texte,
    statusBadge(account).texte,
  ];
}

/** What a row offers: the owner only the mention "Maître"; a collaborator one switch. */
export type RowActions = 'maitre' | 'revoquer-ou-inviter' | 'reactiver';

export function rowActions(account: UserAccount): RowActions {
  if (isOwner(account)) return 'maitre';
  return account.actif === true ? 'revoquer-ou-inviter' : 'reactiver';
}
