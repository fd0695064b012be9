import type { UserAccount } from '../../access/account';
import { hashSecret } from '../../access/secretHash';
import { randomHex } from '../../platform/random';
import type { LanApi, LoginBody } from './lanApi';
import { accountFromServer } from './serverAccount';
import {
  firstAccessRefusal,
  invitationCodeRefusal,
  loginRefusal,
  type LoginForm,
  type Refusal,
} from './joinChecks';

/** What the join page knows of the account being joined. */
export interface KnownAccount {
  identifiant: string;
  nom: string;
  /** The account's salt; "" until the server gave it. */
  sel: string;
  aMotDePasse: boolean;
  premierAcces: boolean;
  /** The redeemed invitation code, "" for a direct login. */
  code: string;
}

export const NO_ACCOUNT: KnownAccount = {
  identifiant: '',
  nom: '',
  sel: '',
  aMotDePasse: true,
  premierAcces: false,
  code: '',
};

const UNREACHABLE = "Impossible de joindre l'appareil maître sur le réseau Wi-Fi local.";

const isObject = (v: unknown): v is Record<string, unknown> =>
  v !== null && typeof v === 'object' && !Array.isArray(v);
const errorOf = (body: unknown) =>
  isObject(body) && typeof body.erreur === 'string' && body.erreur ? body.erreur : undefined;

export type RedeemOutcome =
  { ok: false; refusal: Refusal } | { ok: true; known: KnownAccount; info: string };

/** "Valider le code d'invitation". */
export async function redeemInvitation(
  api: LanApi,
  typed: string,
  label: string,
): Promise<RedeemOutcome> {
  const refusal = invitationCodeRefusal(typed);
  if (refusal) return { ok: false, refusal };
  const code = typed.trim();
  const reply = await api.redeem(code, label);
  if (reply.status === 'reseau') {
    return { ok: false, refusal: { message: UNREACHABLE, champ: 'code' } };
  }
  const b = reply.body;
  if (
    !isObject(b) ||
    b.ok !== true ||
    typeof b.identifiant !== 'string' ||
    typeof b.sel_hex !== 'string'
  ) {
    return {
      ok: false,
      refusal: {
        message: errorOf(b) ?? "Code d'invitation refusé par l'appareil maître.",
        champ: 'code',
      },
    };
  }
  const nom = typeof b.nom_complet === 'string' && b.nom_complet ? b.nom_complet : b.identifiant;
  const premierAcces = b.premier_acces === true;
  return {
    ok: true,
    known: {
      identifiant: b.identifiant,
      nom,
      sel: b.sel_hex,
      aMotDePasse: b.a_mot_de_passe === true,
      premierAcces,
      code,
    },
    info: premierAcces
      ? `Invitation validée pour ${nom}. Connectez-vous et personnalisez immédiatement votre mot de passe et votre PIN.`
      : `Invitation validée pour ${nom}. Saisissez vos identifiants.`,
  };
}

export type LoginOutcome =
  | { kind: 'refus'; refusal: Refusal; known?: KnownAccount }
  | { kind: 'premier-acces'; message: string; known: KnownAccount }
  | { kind: 'ok'; token: string; compte: UserAccount; structure: unknown };

export interface Hashing {
  hash: (secret: string, selHex: string) => Promise<string>;
  salt: () => string;
}

const realHashing: Hashing = { hash: hashSecret, salt: () => randomHex(16) };

/**
 * "Se connecter à l'équipe": checks the form, asks for the salt when it is not known yet,
 * hashes the secrets on the device (never sent in clear) and logs in.
 */
export async function logIn(
  api: LanApi,
  form: LoginForm,
  known: KnownAccount,
  label: string,
  hashing: Hashing = realHashing,
): Promise<LoginOutcome> {
  const basic = loginRefusal(form);
  if (basic) return { kind: 'refus', refusal: basic };
  const identifiant = form.identifiant.trim().toLowerCase();
  let account = known;
  if (!account.sel) {
    const reply = await api.salt(identifiant);
    if (reply.status === 'reseau') {
      return { kind: 'refus', refusal: { message: UNREACHABLE, champ: 'identifiant' } };
    }
    const b = reply.body;
    if (!isObject(b) || b.ok !== true || typeof b.sel_hex !== 'string') {
      return {
        kind: 'refus',
        refusal: {
          message: errorOf(b) ?? "Compte collaborateur introuvable sur l'appareil maître.",
          champ: 'identifiant',
        },
      };
    }
    account = {
      ...account,
      identifiant,
      sel: b.sel_hex,
      aMotDePasse: b.a_mot_de_passe === true,
      premierAcces: b.premier_acces === true,
    };
    if (account.premierAcces && (form.nouveauMdp === '' || form.nouveauPin === '')) {
      return {
        kind: 'premier-acces',
        message:
          'Premier accès détecté\u00a0: définissez votre nouveau mot de passe personnel et votre nouveau PIN à 6 chiffres ci-dessous.',
        known: account,
      };
    }
  }
  if (account.aMotDePasse && form.motDePasse === '') {
    return {
      kind: 'refus',
      refusal: { message: 'Saisissez votre mot de passe.', champ: 'motDePasse' },
      known: account,
    };
  }
  if (account.premierAcces) {
    const refusal = firstAccessRefusal(form, account.aMotDePasse);
    if (refusal) return { kind: 'refus', refusal, known: account };
  }

  let body: LoginBody;
  try {
    body = await loginBody(identifiant, form, account, label, hashing);
  } catch {
    // A salt that is not hexadecimal cannot match any secret.
    return {
      kind: 'refus',
      refusal: { message: "Connexion refusée par l'appareil maître.", champ: 'pin' },
      known: account,
    };
  }
  const reply = await api.login(body);
  if (reply.status === 'reseau') {
    return {
      kind: 'refus',
      refusal: {
        message: "Erreur de communication avec l'appareil maître sur le Wi-Fi local.",
        champ: 'pin',
      },
      known: account,
    };
  }
  const b = reply.body;
  const compte = isObject(b) ? accountFromServer(b.compte) : null;
  if (!isObject(b) || b.ok !== true || typeof b.token !== 'string' || !b.token || !compte) {
    return {
      kind: 'refus',
      refusal: { message: errorOf(b) ?? "Connexion refusée par l'appareil maître.", champ: 'pin' },
      known: account,
    };
  }
  return { kind: 'ok', token: b.token, compte, structure: b.structure };
}

async function loginBody(
  identifiant: string,
  form: LoginForm,
  account: KnownAccount,
  label: string,
  hashing: Hashing,
): Promise<LoginBody> {
  const body: LoginBody = {
    identifiant,
    pin_hash_hex: await hashing.hash(form.pin, account.sel),
    mot_de_passe_hash_hex: account.aMotDePasse
      ? await hashing.hash(form.motDePasse, account.sel)
      : '',
    code_invite: account.code,
    nouveau_sel_hex: '',
    nouveau_pin_hash_hex: '',
    nouveau_mdp_hash_hex: '',
    device_label: label,
  };
  if (account.premierAcces && /^\d{6}$/.test(form.nouveauPin)) {
    const sel = hashing.salt();
    body.nouveau_sel_hex = sel;
    body.nouveau_pin_hash_hex = await hashing.hash(form.nouveauPin, sel);
    if (form.nouveauMdp.length >= 6)
      body.nouveau_mdp_hash_hex = await hashing.hash(form.nouveauMdp, sel);
  }
  return body;
}
