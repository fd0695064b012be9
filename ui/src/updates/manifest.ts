import { bytesFromBase64Url } from '../platform/base64';
import { identity } from '../platform/identity';
import { verifyEd25519 } from './signature';

/** The fields of an update manifest that the application reads. */
export interface UpdateManifest {
  ok?: unknown;
  latest_version?: unknown;
  message?: unknown;
  statut_certification?: unknown;
  sha256_binaire?: unknown;
  signature_ed25519_v2?: unknown;
  slug?: unknown;
  version_code?: unknown;
  platform?: unknown;
  filename?: unknown;
  download_url?: unknown;
  size_bytes?: unknown;
}

export type ManifestCheck = { valide: true } | { valide: false; raison: string };

export const CERTIFIED = 'CERTIFIEE_100_POURCENT';

/** A text field, or "" when the manifest has none of that type. */
export function textField(manifest: UpdateManifest, key: keyof UpdateManifest): string {
  const value = manifest[key];
  return typeof value === 'string' ? value : '';
}

/** The announced SHA-256 of the installer, as compared: trimmed and lower-cased. */
export function expectedDigest(manifest: UpdateManifest): string {
  return textField(manifest, 'sha256_binaire').trim().toLowerCase();
}

/** The bytes signed by the vendor: "slug|latest_version|version_code|sha256". */
export function signedMessage(manifest: UpdateManifest): Uint8Array {
  const code = typeof manifest.version_code === 'number' ? manifest.version_code : 0;
  const text = [
    textField(manifest, 'slug'),
    textField(manifest, 'latest_version'),
    String(code),
    expectedDigest(manifest),
  ].join('|');
  return new TextEncoder().encode(text);
}

/**
 * Accepts a manifest only when it is certified, carries a well-formed SHA-256 and bears an
 * Ed25519 signature of 64 bytes that verifies under one of the configured public keys.
 */
export function verifyManifest(
  manifest: UpdateManifest,
  publicKeys: readonly string[] = identity.updatePublicKeys,
): ManifestCheck {
  if (manifest.statut_certification !== CERTIFIED) {
    return {
      valide: false,
      raison: "Cette version n'est pas encore certifiée à 100 % par ORVANE.",
    };
  }
  if (!/^[0-9a-f]{64}$/.test(expectedDigest(manifest))) {
    return { valide: false, raison: 'Empreinte de sécurité SHA-256 absente ou invalide.' };
  }
  const signature = bytesFromBase64Url(textField(manifest, 'signature_ed25519_v2').trim());
  if (!signature || signature.length !== 64) {
    return { valide: false, raison: 'Signature numérique Ed25519 absente ou tronquée.' };
  }
  const message = signedMessage(manifest);
  for (const text of publicKeys) {
    const key = bytesFromBase64Url(text);
    if (key?.length === 32 && verifyEd25519(signature, message, key)) return { valide: true };
  }
  return { valide: false, raison: 'Signature numérique Ed25519 refusée par votre application.' };
}
