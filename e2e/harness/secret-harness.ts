// Harness: exposes the secret hash to browser benchmarks and tests on the page's own origin.
import { pbkdf2 } from '../../ui/node_modules/@noble/hashes/pbkdf2.js';
import { sha256 } from '../../ui/node_modules/@noble/hashes/sha2.js';
import { hexToBytes, utf8ToBytes, bytesToHex } from '../../ui/node_modules/@noble/hashes/utils.js';
import { hashSecret } from '../../ui/src/access/secretHash';

/** The library's synchronous derivation, measured for comparison only. */
function hashSecretSync(secret: string, selHex: string, iterations = 600_000): string {
  return bytesToHex(
    pbkdf2(sha256, utf8ToBytes(secret), hexToBytes(selHex), {
      c: iterations,
      dkLen: 32,
    }),
  );
}

Object.assign(window, { orvaneHarness: { hashSecret, hashSecretSync } });
