import { hexToBytes } from '@noble/hashes/utils.js';
import { randomHex } from '../platform/random';
import { hashSecret, type SecretHash } from './secretHash';

/**
 * The owner's recovery code: 16 characters of an alphabet without look-alike letters (I, L,
 * O and U are left out), 80 random bits, shown once as four groups of four. It is stored only
 * as a secret hash, like the PIN, and lets the owner choose a new PIN from the lock screen.
 */
const ALPHABET = '0123456789ABCDEFGHJKMNPQRSTVWXYZ';
export const RECOVERY_CODE_LENGTH = 16;

/** A new code, "7K2M-Q9XD-4RTA-HZ3P", from 10 random bytes (5 bits per character). */
export function newRecoveryCode(bytesHex: string = randomHex(10)): string {
  const bytes = hexToBytes(bytesHex);
  let bits = 0;
  let value = 0;
  let code = '';
  for (const byte of bytes) {
    value = (value << 8) | byte;
    bits += 8;
    while (bits >= 5) {
      bits -= 5;
      code += ALPHABET[(value >> bits) & 31];
    }
  }
  return groupRecoveryCode(code.slice(0, RECOVERY_CODE_LENGTH));
}

/** "7K2MQ9XD4RTAHZ3P" as "7K2M-Q9XD-4RTA-HZ3P". */
function groupRecoveryCode(code: string): string {
  return code.match(/.{1,4}/g)?.join('-') ?? code;
}

/**
 * A typed code as it is hashed: capitals, without blanks or dashes, the letters people read
 * for digits taken as those digits (O for 0, I and L for 1). Null when it is not 16 characters
 * of the alphabet.
 */
export function normaliseRecoveryCode(typed: string): string | null {
  const code = typed
    .toUpperCase()
    .replace(/[\s\-\u2010-\u2015]/g, '')
    .replace(/O/g, '0')
    .replace(/[IL]/g, '1');
  if (code.length !== RECOVERY_CODE_LENGTH) return null;
  return [...code].every((c) => ALPHABET.includes(c)) ? code : null;
}

/** The stored form of a code: the secret hash of its normalised text with the account's salt. */
export async function hashRecoveryCode(code: string, selHex: string): Promise<SecretHash> {
  const normalised = normaliseRecoveryCode(code);
  if (normalised === null) throw new Error('Code de secours illisible.');
  return hashSecret(normalised, selHex);
}
