import { nowMs } from '../platform/clock';
import { randomUint32 } from '../platform/random';

/** Key of the team invitation list in the `meta` table. */
export const INVITATIONS_KEY = 'invitations_equipe';

/** An invitation lives 15 minutes; the list keeps the 30 newest. */
export const INVITATION_LIFETIME_MS = 15 * 60 * 1000;
export const INVITATIONS_KEPT = 30;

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

/** Six decimal digits from one random 32-bit value: leading zeros are kept. */
export function generateInvitationCode(random: () => number = randomUint32): string {
  return String(random() % 1_000_000).padStart(6, '0');
}

/** "<base>/rejoindre-equipe?invite=<code>", the base without its trailing "/". */
export function joinLink(baseAddress: string, code: string): string {
  return `${baseAddress.replace(/\/+$/, '')}/rejoindre-equipe?invite=${code}`;
}

export interface InvitedAccount {
  id: string;
  identifiant: string;
  nom_complet: string;
  telephone_whatsapp?: string;
}

/** A new active invitation for an account, created now and expiring 15 minutes later. */
export function createInvitation(
  account: InvitedAccount,
  baseAddress: string,
  now: number = nowMs(),
  code: string = generateInvitationCode(),
): Invitation {
  const expires = now + INVITATION_LIFETIME_MS;
  return {
    code,
    collaborateur_id: account.id,
    identifiant: account.identifiant,
    nom_complet: account.nom_complet,
    telephone_whatsapp: (account.telephone_whatsapp ?? '').trim(),
    lien_local: joinLink(baseAddress, code),
    cree_le: new Date(now).toISOString(),
    expire_le: new Date(expires).toISOString(),
    expire_le_ms: expires,
    statut: 'active',
  };
}

/** The list with a new invitation first; the oldest beyond 30 drop out. */
export function withInvitation(list: readonly Invitation[], invitation: Invitation): Invitation[] {
  return [invitation, ...list].slice(0, INVITATIONS_KEPT);
}

/** The expiry instant in milliseconds; an invitation without a readable one has expired. */
export function expiryMs(invitation: Invitation): number {
  if (Number.isFinite(invitation.expire_le_ms)) return invitation.expire_le_ms;
  const parsed = Date.parse(invitation.expire_le);
  return Number.isNaN(parsed) ? Number.NEGATIVE_INFINITY : parsed;
}

export type InvitationCheck = { valide: true } | { valide: false; raison: string };

export const REASON_CANCELLED = 'Cette invitation a été annulée.';
export const REASON_USED = 'Cette invitation a déjà été utilisée.';
export const REASON_EXPIRED =
  'Cette invitation de 15 minutes a expiré. Demandez-en une nouvelle au propriétaire.';
export const REASON_WRONG_CODE = "Code d'invitation incorrect.";

/**
 * Whether a typed code opens this invitation now. Checked in order: cancelled, used,
 * expired (valid up to its expiry instant included), wrong code. A status of "expiree"
 * written by the LAN server counts as expired whatever the clock says.
 */
export function checkInvitation(
  invitation: Invitation,
  typed: string,
  now: number = nowMs(),
): InvitationCheck {
  if (invitation.statut === 'annulee') return { valide: false, raison: REASON_CANCELLED };
  if (invitation.statut === 'consommee') return { valide: false, raison: REASON_USED };
  if (invitation.statut === 'expiree' || now > expiryMs(invitation)) {
    return { valide: false, raison: REASON_EXPIRED };
  }
  if (typed.trim() !== invitation.code) return { valide: false, raison: REASON_WRONG_CODE };
  return { valide: true };
}

export type CodeValidation =
  { ok: false; message: string } | { ok: true; invitation: Invitation; invitations: Invitation[] };

/**
 * The main device's check of a typed code against the list: six digits, a known code, the
 * newest invitation with it valid. On success every invitation with that code is used.
 */
export function validateInvitationCode(
  list: readonly Invitation[],
  typed: string,
  now: number = nowMs(),
): CodeValidation {
  const code = typed.trim();
  if (!/^\d{6}$/.test(code)) {
    return { ok: false, message: "Saisissez le code d'invitation à 6 chiffres." };
  }
  const newest = list.find((i) => i.code === code);
  if (!newest) {
    return {
      ok: false,
      message: "Aucun code d'invitation correspondant trouvé sur cet appareil maître.",
    };
  }
  const check = checkInvitation(newest, code, now);
  if (!check.valide) return { ok: false, message: check.raison || 'Code refusé.' };
  return {
    ok: true,
    invitation: newest,
    invitations: list.map((i) => (i.code === code ? { ...i, statut: 'consommee' } : i)),
  };
}

/** The displayed copy of an invitation once the LAN server runs at `urlBase`. */
export function atServerAddress(invitation: Invitation, urlBase: string): Invitation {
  return { ...invitation, lien_local: joinLink(urlBase, invitation.code) };
}

/** The parts of the page's address a new invitation may point to. */
export interface PageAddress {
  origin: string;
  protocol: string;
  host: string;
}

/**
 * Where a new invitation points: the LAN server while it runs, else the page itself. A page
 * of the desktop program's own scheme has an opaque origin ("null"): its scheme and host
 * stand in for it.
 */
export function invitationBaseAddress(
  serveur: { actif: boolean; url_base: string },
  page: PageAddress,
): string {
  if (serveur.actif && serveur.url_base) return serveur.url_base;
  return page.origin && page.origin !== 'null' ? page.origin : `${page.protocol}//${page.host}`;
}
