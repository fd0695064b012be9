import { bytesToHex, hexToBytes, utf8ToBytes } from '@noble/hashes/utils.js';
import { pbkdf2Sha256, type Pbkdf2Engine } from '../platform/pbkdf2';

/** 64 lower-case hexadecimal characters: the only stored or sent form of a PIN or password. */
export type SecretHash = string & { readonly __secretHash: unique symbol };

export const SECRET_HASH_ITERATIONS = 600_000;

/**
 * PBKDF2-HMAC-SHA-256 of the secret exactly as typed (UTF-8), salted with the bytes
 * decoded from `selHex`. Rejects when `selHex` is not hexadecimal text.
 */
export async function hashSecret(
  secret: string,
  selHex: string,
  iterations: number = SECRET_HASH_ITERATIONS,
  engine?: Pbkdf2Engine,
): Promise<SecretHash> {
  const salt = hexToBytes(selHex);
  const derived = await pbkdf2Sha256(utf8ToBytes(secret), salt, iterations, engine);
  return bytesToHex(derived) as SecretHash;
}
