import { describe, expect, it } from 'vitest';
import { identity } from '../platform/identity';
import { signedMessage, verifyManifest, type UpdateManifest } from './manifest';
import { base64Url, signedManifest, testSigner } from './testSigning';

const installer = new TextEncoder().encode('!<arch>\ndebian-binary   contenu du paquet');
const signer = testSigner();
const other = testSigner();
const keys = [other.publicKey, signer.publicKey];

function forgedCopy(manifest: UpdateManifest, change: Partial<UpdateManifest>): UpdateManifest {
  return { ...manifest, ...change };
}

describe('verifyManifest', () => {
  it('accepts a certified manifest signed under either configured key', () => {
    const manifest = signedManifest(signer, installer);
    expect(verifyManifest(manifest, keys)).toEqual({ valide: true });
    expect(verifyManifest(manifest, [signer.publicKey, other.publicKey])).toEqual({
      valide: true,
    });
  });

  it('signs "slug|latest_version|version_code|sha256" with the digest trimmed and lower-cased', () => {
    const manifest = signedManifest(signer, installer, { version_code: 7 });
    const digest = String(manifest.sha256_binaire);
    expect(new TextDecoder().decode(signedMessage(manifest))).toBe(`sanctora|2.2.0|7|${digest}`);
    const shouted = forgedCopy(manifest, { sha256_binaire: `  ${digest.toUpperCase()} ` });
    expect(verifyManifest(shouted, keys)).toEqual({ valide: true });
    const noCode = signedManifest(signer, installer, { version_code: undefined });
    expect(new TextDecoder().decode(signedMessage(noCode))).toBe(`sanctora|2.2.0|0|${digest}`);
  });

  it('refuses a forged signature, another signer and any signed field changed', () => {
    const manifest = signedManifest(signer, installer);
    const signature = String(manifest.signature_ed25519_v2);
    const flipped =
      signature.slice(0, 10) + (signature[10] === 'A' ? 'B' : 'A') + signature.slice(11);
    const refused = {
      valide: false,
      raison: 'Signature numérique Ed25519 refusée par votre application.',
    };
    expect(verifyManifest(forgedCopy(manifest, { signature_ed25519_v2: flipped }), keys)).toEqual(
      refused,
    );
    expect(verifyManifest(signedManifest(testSigner(), installer), keys)).toEqual(refused);
    for (const change of [
      { latest_version: '2.2.1' },
      { version_code: 221 },
      { slug: 'autre' },
      { sha256_binaire: 'f'.repeat(64) },
    ]) {
      expect(verifyManifest(forgedCopy(manifest, change), keys)).toEqual(refused);
    }
    // Fields outside the signed message may change: the installer is checked by its digest.
    expect(
      verifyManifest(forgedCopy(manifest, { download_url: 'https://orvane.app/x' }), keys),
    ).toEqual({
      valide: true,
    });
  });

  it('refuses an uncertified manifest even with a valid signature', () => {
    for (const statut of ['CERTIFIEE_99_POURCENT', 'certifiee_100_pourcent', undefined]) {
      const manifest = signedManifest(signer, installer, { statut_certification: statut });
      expect(verifyManifest(manifest, keys)).toEqual({
        valide: false,
        raison: "Cette version n'est pas encore certifiée à 100 % par ORVANE.",
      });
    }
  });

  it('refuses a missing or ill-formed digest', () => {
    for (const digest of [undefined, '', 'a'.repeat(63), 'g'.repeat(64), 'a'.repeat(65), 12]) {
      const manifest = signedManifest(signer, installer, { sha256_binaire: digest });
      expect(verifyManifest(manifest, keys)).toEqual({
        valide: false,
        raison: 'Empreinte de sécurité SHA-256 absente ou invalide.',
      });
    }
  });

  it('refuses a signature that is not 64 bytes of Base64url, and accepts padding', () => {
    const manifest = signedManifest(signer, installer);
    const signature = String(manifest.signature_ed25519_v2);
    const truncated = { valide: false, raison: 'Signature numérique Ed25519 absente ou tronquée.' };
    for (const bad of [
      undefined,
      '',
      signature.slice(0, -3),
      `${signature}AAAA`,
      `+${signature.slice(1)}`,
      '!'.repeat(86),
    ]) {
      expect(verifyManifest(forgedCopy(manifest, { signature_ed25519_v2: bad }), keys)).toEqual(
        truncated,
      );
    }
    expect(
      verifyManifest(forgedCopy(manifest, { signature_ed25519_v2: ` ${signature}== ` }), keys),
    ).toEqual({
      valide: true,
    });
  });

  it('skips configured keys that are not 32 bytes', () => {
    const manifest = signedManifest(signer, installer);
    expect(verifyManifest(manifest, ['trop-court', signer.publicKey])).toEqual({ valide: true });
    expect(verifyManifest(manifest, ['trop-court', base64Url(new Uint8Array(33))]).valide).toBe(
      false,
    );
  });

  it('holds the application’s own two keys, which refuse the tests’ signer', () => {
    expect(identity.updatePublicKeys).toHaveLength(2);
    expect(verifyManifest(signedManifest(signer, installer)).valide).toBe(false);
  });
});
