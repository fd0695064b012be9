import * as ed from '@noble/ed25519';
import { sha512 } from '@noble/hashes/sha2.js';

// The synchronous API of the verifier needs its SHA-512.
ed.hashes.sha512 = sha512;

/**
 * Ed25519 verification as RFC 8032 defines it (not the looser ZIP-215 rules). Any malformed
 * input (lengths, points off the curve) is simply not a valid signature.
 */
export function verifyEd25519(
  signature: Uint8Array,
  message: Uint8Array,
  publicKey: Uint8Array,
): boolean {
  try {
    return ed.verify(signature, message, publicKey, { zip215: false });
  } catch {
    return false;
  }
}
