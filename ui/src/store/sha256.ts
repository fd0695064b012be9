import { sha256 } from '@noble/hashes/sha2.js';
import { bytesToHex, utf8ToBytes } from '@noble/hashes/utils.js';

/**
 * Lower-case hexadecimal SHA-256 of the UTF-8 bytes of a text. Synchronous on purpose:
 * it runs inside IndexedDB transactions, which close on any foreign await.
 */
export function sha256Hex(text: string): string {
  return bytesToHex(sha256(utf8ToBytes(text)));
}
