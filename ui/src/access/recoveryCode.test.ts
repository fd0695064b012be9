import { describe, expect, it } from 'vitest';
import { hashSecret } from './secretHash';
import { hashRecoveryCode, newRecoveryCode, normaliseRecoveryCode } from './recoveryCode';

describe('recovery code', () => {
  it('writes 80 random bits as four groups of four unambiguous characters', () => {
    expect(newRecoveryCode('00000000000000000000')).toBe('0000-0000-0000-0000');
    expect(newRecoveryCode('ffffffffffffffffffff')).toBe('ZZZZ-ZZZZ-ZZZZ-ZZZZ');
    const code = newRecoveryCode();
    expect(code).toMatch(/^[0-9A-HJKMNP-TV-Z]{4}(-[0-9A-HJKMNP-TV-Z]{4}){3}$/);
    expect(newRecoveryCode()).not.toBe(code);
  });

  it.each([
    ['7k2m q9xd 4rta hz3p', '7K2MQ9XD4RTAHZ3P'],
    ['7K2M-Q9XD-4RTA-HZ3P', '7K2MQ9XD4RTAHZ3P'],
    ['OOOO-IIII-LLLL-0000', '0000111111110000'],
    ['7K2M-Q9XD-4RTA', null],
    ['7K2M-Q9XD-4RTA-HZ3PX', null],
    ['7K2M-Q9XD-4RTA-HZ3U', null],
  ])('reads %j as %j', (typed, expected) => {
    expect(normaliseRecoveryCode(typed)).toBe(expected);
  });

  it('hashes the normalised code like a PIN, whatever its typing', async () => {
    const salt = '000102030405060708090a0b0c0d0e0f';
    const typed = await hashRecoveryCode('7k2m-q9xd-4rta-hz3p', salt);
    expect(typed).toBe(await hashSecret('7K2MQ9XD4RTAHZ3P', salt));
    await expect(hashRecoveryCode('trop court', salt)).rejects.toThrow();
  });
});
