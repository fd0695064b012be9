import * as ed from '@noble/ed25519';
import { bytesToHex } from '@noble/hashes/utils.js';
import { sha256 } from '@noble/hashes/sha2.js';
import { signedMessage, type UpdateManifest } from './manifest';
import './signature';

/** Unpadded Base64url, as public keys and signatures are written. */
export function base64Url(bytes: Uint8Array): string {
  let binary = '';
  for (const b of bytes) binary += String.fromCharCode(b);
  return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

/** A key pair of the tests' own: never one of the configured keys. */
export function testSigner() {
  const { secretKey, publicKey } = ed.keygen();
  return {
    publicKey: base64Url(publicKey),
    sign: (manifest: UpdateManifest) => base64Url(ed.sign(signedMessage(manifest), secretKey)),
  };
}

/** A certified manifest for `installer`, signed by `signer`. */
export function signedManifest(
  signer: ReturnType<typeof testSigner>,
  installer: Uint8Array,
  fields: Partial<Record<keyof UpdateManifest, unknown>> = {},
): UpdateManifest {
  const manifest: UpdateManifest = {
    ok: true,
    latest_version: '2.2.0',
    statut_certification: 'CERTIFIEE_100_POURCENT',
    sha256_binaire: bytesToHex(sha256(installer)),
    slug: 'sanctora',
    version_code: 220,
    platform: 'linux',
    download_url: 'https://www.orvane.app/telechargements/orvane-sanctora_2.2.0_amd64.deb',
    size_bytes: installer.length,
    ...fields,
  };
  return { ...manifest, signature_ed25519_v2: signer.sign(manifest) };
}
