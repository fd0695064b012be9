import { describe, expect, it } from 'vitest';
import { memoryStorage } from '../platform/storage';
import {
  backgroundDue,
  closeSession,
  inactivityDue,
  openSession,
  REASON_STARTUP,
  SESSION_KEY,
  startupSession,
} from './session';
import { account } from './testAccounts';

const owner = account('pasteur', { role: 'proprietaire' });
const aide = account('aide');
const revoked = account('bruno', { actif: false });

describe('startupSession', () => {
  it('asks for the set-up when no account exists, whatever the session holds', () => {
    expect(startupSession([], owner.id)).toEqual({ etat: 'sans-compte' });
  });

  it('keeps the lock, never the set-up, when rows exist but none is a usable account', () => {
    expect(startupSession([], owner.id, 2)).toEqual({ etat: 'comptes-endommages' });
    expect(startupSession([owner], null, 1)).toMatchObject({ etat: 'verrouillee', compte: owner });
  });

  it('resumes the session of an active account', () => {
    expect(startupSession([owner, aide], aide.id)).toEqual({ etat: 'ouverte', compte: aide });
  });

  it.each([
    ['no session key', null],
    ['an unknown account', 'id-autre'],
    ['a deactivated account', revoked.id],
  ])('locks with the start-up reason on %s', (_, uid) => {
    expect(startupSession([owner, revoked], uid)).toEqual({
      etat: 'verrouillee',
      compte: owner,
      raison: REASON_STARTUP,
    });
  });
});

describe('session key', () => {
  it('is written on open and removed on close', () => {
    const s = memoryStorage();
    openSession(s, owner);
    expect(s.get(SESSION_KEY)).toBe(owner.id);
    closeSession(s);
    expect(s.get(SESSION_KEY)).toBeNull();
  });
});

describe('lock timing', () => {
  const minute = 60_000;
  it.each([
    [14 * minute + 50_000, false],
    [15 * minute - 1, false],
    [15 * minute, true],
  ])('inactivity after %i ms → %s', (elapsed, due) => {
    expect(inactivityDue(1_000_000, 1_000_000 + elapsed)).toBe(due);
  });

  it('locks after exactly 15 minutes in the background, never without a hidden instant', () => {
    expect(backgroundDue(0, 15 * minute)).toBe(true);
    expect(backgroundDue(0, 15 * minute - 1)).toBe(false);
    expect(backgroundDue(null, 99 * minute)).toBe(false);
  });
});
