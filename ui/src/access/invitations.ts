/** Key of the team invitation list in the `meta` table. */
export const INVITATIONS_KEY = 'invitations_equipe';

/** One invitation of a collaborator to join from a phone on the local network. */
export interface Invitation {
  code: string;
  collaborateur_id: string;
  identifiant: string;
  nom_complet: string;
  telephone_whatsapp: string;
  lien_local: string;
  cree_le: string;
  expire_le: string;
  expire_le_ms: number;
  /** "active", "consommee", "annulee"; the LAN server also writes "reservee" and "expiree". */
  statut: string;
}

function isInvitation(value: unknown): value is Invitation {
  if (value === null || typeof value !== 'object' || Array.isArray(value)) return false;
  const v = value as Record<string, unknown>;
  return typeof v.code === 'string' && typeof v.statut === 'string';
}

/**
 * The stored invitation list, newest first. A missing or unreadable value is an empty list;
 * entries without a text code and status cannot be checked and are left out.
 */
export function readInvitationList(stored: unknown): Invitation[] {
  return Array.isArray(stored) ? stored.filter(isInvitation) : [];
}
