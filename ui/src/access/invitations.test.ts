import { describe, expect, it } from 'vitest';
import {
  atServerAddress,
  checkInvitation,
  createInvitation,
  generateInvitationCode,
  invitationBaseAddress,
  INVITATION_LIFETIME_MS,
  joinLink,
  readInvitationList,
  REASON_CANCELLED,
  REASON_EXPIRED,
  REASON_USED,
  REASON_WRONG_CODE,
  validateInvitationCode,
  withInvitation,
  type Invitation,
} from './invitations';

const T0 = Date.UTC(2026, 11, 14, 9, 30, 0, 0);
const marthe = { id: 'c-1', identifiant: 'marthe', nom_complet: 'Marthe Nkounkou' };

function invitation(over: Partial<Invitation> = {}): Invitation {
  return { ...createInvitation(marthe, 'http://192.168.1.20:47820', T0, '123456'), ...over };
}

describe('generateInvitationCode', () => {
  it.each([
    [0, '000000'],
    [7, '000007'],
    [99_999, '099999'],
    [1_000_000, '000000'],
    [4_294_967_295, '967295'],
    [123_456_789, '456789'],
  ])('%i → %s', (value, code) => {
    expect(generateInvitationCode(() => value)).toBe(code);
  });

  it('draws six digits from the cryptographic generator', () => {
    const codes = Array.from({ length: 200 }, () => generateInvitationCode());
    for (const c of codes) expect(c).toMatch(/^\d{6}$/);
    expect(new Set(codes).size).toBeGreaterThan(190);
  });
});

describe('createInvitation', () => {
  it('is active, expires 15 minutes after creation, links to the join page', () => {
    const inv = createInvitation(
      { ...marthe, telephone_whatsapp: ' +242 06 123 45 67 ' },
      'http://192.168.1.20:47820//',
      T0,
      '004217',
    );
    expect(inv).toEqual({
      code: '004217',
      collaborateur_id: 'c-1',
      identifiant: 'marthe',
      nom_complet: 'Marthe Nkounkou',
      telephone_whatsapp: '+242 06 123 45 67',
      lien_local: 'http://192.168.1.20:47820/rejoindre-equipe?invite=004217',
      cree_le: '2026-12-14T09:30:00.000Z',
      expire_le: '2026-12-14T09:45:00.000Z',
      expire_le_ms: T0 + 15 * 60 * 1000,
      statut: 'active',
    });
  });

  it('rewrites only the displayed link when the server runs', () => {
    const inv = invitation();
    expect(atServerAddress(inv, 'http://10.0.0.5:47821/').lien_local).toBe(
      'http://10.0.0.5:47821/rejoindre-equipe?invite=123456',
    );
    expect(inv.lien_local).toBe(joinLink('http://192.168.1.20:47820', '123456'));
  });
});

describe('withInvitation', () => {
  it('puts the new one first and lets the 31st push the oldest out', () => {
    let list: Invitation[] = [];
    for (let i = 0; i < 31; i++) {
      list = withInvitation(list, invitation({ code: String(i).padStart(6, '0') }));
    }
    expect(list).toHaveLength(30);
    expect(list[0].code).toBe('000030');
    expect(list[29].code).toBe('000001');
    expect(list.some((i) => i.code === '000000')).toBe(false);
  });

  it('keeps earlier invitations of the same collaborator usable', () => {
    const first = invitation({ code: '111111' });
    const second = createInvitation(marthe, 'http://h', T0 + 60_000, '222222');
    const list = withInvitation(withInvitation([], first), second);
    expect(list.map((i) => i.code)).toEqual(['222222', '111111']);
    const at = T0 + 5 * 60_000;
    expect(validateInvitationCode(list, '111111', at).ok).toBe(true);
    expect(validateInvitationCode(list, '222222', at).ok).toBe(true);
  });
});

describe('checkInvitation', () => {
  const expiry = T0 + INVITATION_LIFETIME_MS;
  it.each([
    ['valid at its exact expiry instant', {}, '123456', expiry, null],
    ['expired one millisecond later', {}, '123456', expiry + 1, REASON_EXPIRED],
    ['typed with blanks around', {}, ' 123456 ', T0, null],
    ['wrong code', {}, '123457', T0, REASON_WRONG_CODE],
    [
      'cancelled, before anything else',
      { statut: 'annulee' },
      '000000',
      expiry + 1,
      REASON_CANCELLED,
    ],
    ['used, before the expiry', { statut: 'consommee' }, '123456', expiry + 1, REASON_USED],
    ['expired before a wrong code', {}, '999999', expiry + 1, REASON_EXPIRED],
    ['redeemed on a phone, still valid here', { statut: 'reservee' }, '123456', T0, null],
    ['marked expired by the server', { statut: 'expiree' }, '123456', T0, REASON_EXPIRED],
    [
      'without a readable expiry',
      { expire_le_ms: Number.NaN, expire_le: '' },
      '123456',
      T0,
      REASON_EXPIRED,
    ],
  ] as [string, Partial<Invitation>, string, number, string | null][])(
    '%s',
    (_name, over, typed, now, reason) => {
      const result = checkInvitation(invitation(over), typed, now);
      expect(result).toEqual(
        reason === null ? { valide: true } : { valide: false, raison: reason },
      );
    },
  );
});

describe('validateInvitationCode', () => {
  const list = [
    invitation({ code: '555555', identifiant: 'paul' }),
    invitation({ code: '123456' }),
    invitation({ code: '555555', identifiant: 'ancien', statut: 'active' }),
  ];

  it.each([
    ['12345', "Saisissez le code d'invitation à 6 chiffres."],
    ['12a456', "Saisissez le code d'invitation à 6 chiffres."],
    ['654321', "Aucun code d'invitation correspondant trouvé sur cet appareil maître."],
  ])('refuses %s', (typed, message) => {
    expect(validateInvitationCode(list, typed, T0)).toEqual({ ok: false, message });
  });

  it('checks the newest with the code and marks every one with it as used', () => {
    const result = validateInvitationCode(list, '555555', T0);
    if (!result.ok) throw new Error(result.message);
    expect(result.invitation.identifiant).toBe('paul');
    expect(result.invitations.map((i) => i.statut)).toEqual(['consommee', 'active', 'consommee']);
    expect(list[0].statut).toBe('active');
    expect(validateInvitationCode(result.invitations, '555555', T0)).toEqual({
      ok: false,
      message: REASON_USED,
    });
  });

  it('gives the reason of the newest invitation when it is refused', () => {
    expect(validateInvitationCode(list, '123456', T0 + INVITATION_LIFETIME_MS + 1)).toEqual({
      ok: false,
      message: REASON_EXPIRED,
    });
  });
});

describe('readInvitationList', () => {
  it('reads a list and leaves out what cannot be checked', () => {
    const good = invitation();
    expect(readInvitationList([good, null, { code: 5 }, 'x'])).toEqual([good]);
    expect(readInvitationList({ code: '1' })).toEqual([]);
    expect(readInvitationList(undefined)).toEqual([]);
  });
});

describe('invitationBaseAddress', () => {
  const page = { origin: 'http://127.0.0.1:4406', protocol: 'http:', host: '127.0.0.1:4406' };
  const stopped = { actif: false, url_base: '' };
  it.each([
    [
      'the running server',
      { actif: true, url_base: 'http://192.168.1.20:47820' },
      page,
      'http://192.168.1.20:47820',
    ],
    ['the page while the server is stopped', stopped, page, 'http://127.0.0.1:4406'],
    [
      'the page when the server has no address yet',
      { actif: true, url_base: '' },
      page,
      'http://127.0.0.1:4406',
    ],
    [
      'a page of an opaque origin',
      stopped,
      { origin: 'null', protocol: 'orvane:', host: 'app' },
      'orvane://app',
    ],
  ])('points to %s', (_n, serveur, address, base) => {
    expect(invitationBaseAddress(serveur, address)).toBe(base);
  });
});
