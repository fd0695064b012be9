export type Role = 'proprietaire' | 'gestionnaire' | 'operateur' | 'lecteur';

export interface PermissionSet {
  peutEcrire: boolean;
  peutSupprimer: boolean;
  peutGererEquipe: boolean;
  peutGererParametres: boolean;
  peutVoirAudit: boolean;
}

const aucune: PermissionSet = {
  peutEcrire: false,
  peutSupprimer: false,
  peutGererEquipe: false,
  peutGererParametres: false,
  peutVoirAudit: false,
};

const parRole: Record<Exclude<Role, 'lecteur'>, PermissionSet> = {
  proprietaire: {
    peutEcrire: true,
    peutSupprimer: true,
    peutGererEquipe: true,
    peutGererParametres: true,
    peutVoirAudit: true,
  },
  gestionnaire: { ...aucune, peutEcrire: true, peutSupprimer: true, peutVoirAudit: true },
  operateur: { ...aucune, peutEcrire: true },
};

/** Permissions of a role; a reader, an unknown value or no account has none. */
export function rolePermissions(role: unknown): PermissionSet {
  if (typeof role === 'string' && Object.hasOwn(parRole, role)) {
    return { ...parRole[role as keyof typeof parRole] };
  }
  return { ...aucune };
}

export function roleLabel(role: unknown): string {
  switch (role) {
    case 'proprietaire':
      return 'Propriétaire';
    case 'gestionnaire':
      return 'Gestionnaire';
    case 'operateur':
      return 'Opérateur';
    default:
      return 'Lecteur';
  }
}
