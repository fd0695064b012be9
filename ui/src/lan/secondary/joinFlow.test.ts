import { describe, expect, it } from 'vitest';
import type { Reply } from './answers';
import { deviceLabel } from './deviceLabel';
import { firstAccessRefusal, type LoginForm } from './joinChecks';
import { logIn, NO_ACCOUNT, redeemInvitation, type Hashing } from './joinFlow';
import type { LanApi, LoginBody } from './lanApi';

const SEL = 'ab'.repeat(16);
const hashing: Hashing = {
  hash: (secret, sel) => Promise.resolve(`h(${secret},${sel.slice(0, 4)})`),
  salt: () => 'cd'.repeat(16),
};

function api(replies: Partial<Record<'redeem' | 'salt' | 'login', Reply>>) {
  const logins: LoginBody[] = [];
  const salts: string[] = [];
  const fake: LanApi = {
    info: () => Promise.resolve({ status: 'reseau' }),
    redeem: () => Promise.resolve(replies.redeem ?? { status: 'reseau' }),
    salt: (identifiant) => {
      salts.push(identifiant);
      return Promise.resolve(replies.salt ?? { status: 'reseau' });
    },
    login: (body) => {
      logins.push(body);
      return Promise.resolve(replies.login ?? { status: 'reseau' });
    },
    snapshot: () => Promise.resolve({ status: 'reseau' }),
    mutate: () => Promise.resolve({ status: 'reseau' }),
    logout: () => Promise.resolve(),
  };
  return { fake, logins, salts };
}

const form = (patch: Partial<LoginForm> = {}): LoginForm => ({
  identifiant: 'marthe',
  motDePasse: 'Bethel',
  pin: '004217',
  nouveauMdp: '',
  confirmMdp: '',
  nouveauPin: '',
  confirmPin: '',
  ...patch,
});

describe('first access checks, in order', () => {
  const good = form({
    nouveauMdp: 'Sion2026',
    confirmMdp: 'Sion2026',
    nouveauPin: '739104',
    confirmPin: '739104',
  });
  it.each<[string, Partial<LoginForm>, string | null]>([
    ['all right', {}, null],
    [
      'password too short',
      { nouveauMdp: 'Sion', confirmMdp: 'Sion' },
      'Votre nouveau mot de passe personnel doit contenir au moins 6 caractères.',
    ],
    [
      'password confirmation',
      { confirmMdp: 'Sion2025' },
      'La confirmation du nouveau mot de passe ne correspond pas.',
    ],
    [
      'same password',
      { nouveauMdp: 'Bethel', confirmMdp: 'Bethel' },
      'Choisissez un mot de passe différent du mot de passe initial.',
    ],
    [
      'PIN not six digits',
      { nouveauPin: '73910', confirmPin: '73910' },
      'Votre nouveau PIN personnel doit comporter exactement 6 chiffres.',
    ],
    [
      'PIN confirmation',
      { confirmPin: '739105' },
      'La confirmation du nouveau PIN ne correspond pas.',
    ],
    [
      'same PIN',
      { nouveauPin: '004217', confirmPin: '004217' },
      'Choisissez un PIN personnel différent du PIN initial.',
    ],
  ])('%s', (_name, patch, message) => {
    expect(firstAccessRefusal({ ...good, ...patch }, true)?.message ?? null).toBe(message);
  });

  it('an account without password may keep a new password equal to the empty initial one', () => {
    expect(firstAccessRefusal({ ...good, motDePasse: 'Sion2026' }, false)).toBeNull();
  });
});

describe('redeemInvitation', () => {
  it('refuses a code that is not six digits before asking anything', async () => {
    const outcome = await redeemInvitation(api({}).fake, '12 34', 'x');
    expect(outcome).toEqual({
      ok: false,
      refusal: {
        message: "Saisissez le code d'invitation à 6 chiffres fourni par le Propriétaire.",
        champ: 'code',
      },
    });
  });

  it.each<[string, Reply, string]>([
    [
      'network',
      { status: 'reseau' },
      "Impossible de joindre l'appareil maître sur le réseau Wi-Fi local.",
    ],
    [
      'server text',
      { status: 400, body: { ok: false, erreur: 'Cette invitation a déjà été utilisée.' } },
      'Cette invitation a déjà été utilisée.',
    ],
    [
      'no salt',
      { status: 200, body: { ok: true, identifiant: 'marthe' } },
      "Code d'invitation refusé par l'appareil maître.",
    ],
  ])('shows the refusal: %s', async (_name, reply, message) => {
    const outcome = await redeemInvitation(api({ redeem: reply }).fake, '004217', 'x');
    expect(outcome).toMatchObject({ ok: false, refusal: { message } });
  });

  it('keeps the account and announces the first access', async () => {
    const outcome = await redeemInvitation(
      api({
        redeem: {
          status: 200,
          body: {
            ok: true,
            identifiant: 'marthe',
            nom_complet: '',
            sel_hex: SEL,
            a_mot_de_passe: true,
            premier_acces: true,
          },
        },
      }).fake,
      ' 004217 ',
      'x',
    );
    expect(outcome).toEqual({
      ok: true,
      known: {
        identifiant: 'marthe',
        nom: 'marthe',
        sel: SEL,
        aMotDePasse: true,
        premierAcces: true,
        code: '004217',
      },
      info: 'Invitation validée pour marthe. Connectez-vous et personnalisez immédiatement votre mot de passe et votre PIN.',
    });
  });
});

describe('logIn', () => {
  const ok: Reply = {
    status: 200,
    body: {
      ok: true,
      token: 'f'.repeat(64),
      compte: { id: 'c1', identifiant: 'marthe', role: 'operateur' },
      structure: {},
    },
  };

  it('direct login in first access: asks the salt, shows the block, then sends only hashes', async () => {
    const server = api({
      salt: {
        status: 200,
        body: { ok: true, sel_hex: SEL, a_mot_de_passe: true, premier_acces: true },
      },
      login: ok,
    });
    const first = await logIn(
      server.fake,
      form({ identifiant: ' Marthe ' }),
      NO_ACCOUNT,
      'Téléphone',
      hashing,
    );
    expect(first).toMatchObject({ kind: 'premier-acces', known: { sel: SEL, premierAcces: true } });
    expect(server.salts).toEqual(['marthe']);
    expect(server.logins).toEqual([]);
    if (first.kind !== 'premier-acces') return;

    const filled = form({
      identifiant: ' Marthe ',
      nouveauMdp: 'Sion2026',
      confirmMdp: 'Sion2026',
      nouveauPin: '739104',
      confirmPin: '739104',
    });
    const second = await logIn(server.fake, filled, first.known, 'Téléphone', hashing);
    expect(second).toMatchObject({ kind: 'ok', token: 'f'.repeat(64) });
    expect(server.logins).toEqual([
      {
        identifiant: 'marthe',
        pin_hash_hex: `h(004217,abab)`,
        mot_de_passe_hash_hex: `h(Bethel,abab)`,
        code_invite: '',
        nouveau_sel_hex: 'cd'.repeat(16),
        nouveau_pin_hash_hex: `h(739104,cdcd)`,
        nouveau_mdp_hash_hex: `h(Sion2026,cdcd)`,
        device_label: 'Téléphone',
      },
    ]);
    expect(JSON.stringify(server.logins)).not.toContain('"004217"');
  });

  it.each<[string, Partial<LoginForm>, string]>([
    ['identifier', { identifiant: '  ' }, 'Saisissez votre identifiant collaborateur.'],
    ['PIN', { pin: '12345' }, 'Saisissez votre code PIN à 6 chiffres.'],
    ['password', { motDePasse: '' }, 'Saisissez votre mot de passe.'],
  ])('refuses a missing %s', async (_name, patch, message) => {
    const known = { ...NO_ACCOUNT, identifiant: 'marthe', sel: SEL };
    const outcome = await logIn(api({ login: ok }).fake, form(patch), known, 'x', hashing);
    expect(outcome).toMatchObject({ kind: 'refus', refusal: { message } });
  });

  it('shows the server refusal, and its own text when the network fails', async () => {
    const known = { ...NO_ACCOUNT, identifiant: 'marthe', sel: SEL };
    const wrong = await logIn(
      api({ login: { status: 401, body: { ok: false, erreur: 'Code PIN incorrect.' } } }).fake,
      form(),
      known,
      'x',
      hashing,
    );
    expect(wrong).toMatchObject({ kind: 'refus', refusal: { message: 'Code PIN incorrect.' } });
    const down = await logIn(api({}).fake, form(), known, 'x', hashing);
    expect(down).toMatchObject({
      refusal: { message: "Erreur de communication avec l'appareil maître sur le Wi-Fi local." },
    });
  });
});

describe('deviceLabel', () => {
  it.each([
    ['Mozilla/5.0 (Linux; Android 14; SM-A146P)', 'Téléphone / Tablette Android'],
    ['Mozilla/5.0 (iPhone; CPU iPhone OS 17_0 like Mac OS X)', 'iPhone / iPad'],
    ['Mozilla/5.0 (Windows NT 10.0; Win64; x64)', 'Ordinateur Windows'],
    ['Mozilla/5.0 (Macintosh; Intel Mac OS X 14_0)', 'Ordinateur Mac'],
    ['Mozilla/5.0 (X11; Linux x86_64)', 'Navigateur collaborateur'],
  ])('%s', (agent, label) => {
    expect(deviceLabel(agent)).toBe(label);
  });
});
