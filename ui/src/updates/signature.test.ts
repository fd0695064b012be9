import { hexToBytes } from '@noble/hashes/utils.js';
import { describe, expect, it } from 'vitest';
import { verifyEd25519 } from './signature';

// RFC 8032, section 7.1: TEST 1, 2, 3 and SHA(abc).
const vectors = [
  {
    name: 'TEST 1 (empty message)',
    publicKey: 'd75a980182b10ab7d54bfed3c964073a0ee172f3daa62325af021a68f707511a',
    message: '',
    signature:
      'e5564300c360ac729086e2cc806e828a84877f1eb8e5d974d873e065224901555fb8821590a33bacc61e39701cf9b46bd25bf5f0595bbe24655141438e7a100b',
  },
  {
    name: 'TEST 2 (one byte)',
    publicKey: '3d4017c3e843895a92b70aa74d1b7ebc9c982ccf2ec4968cc0cd55f12af4660c',
    message: '72',
    signature:
      '92a009a9f0d4cab8720e820b5f642540a2b27b5416503f8fb3762223ebdb69da085ac1e43e15996e458f3613d0f11d8c387b2eaeb4302aeeb00d291612bb0c00',
  },
  {
    name: 'TEST 3 (two bytes)',
    publicKey: 'fc51cd8e6218a1a38da47ed00230f0580816ed13ba3303ac5deb911548908025',
    message: 'af82',
    signature:
      '6291d657deec24024827e69c3abe01a30ce548a284743a445e3680d7db5ac3ac18ff9b538d16f290ae67f760984dc6594a7c15e9716ed28dc027beceea1ec40a',
  },
  {
    name: 'TEST SHA(abc)',
    publicKey: 'ec172b93ad5e563bf4932c70e1245034c35467ef2efd4d64ebf819683467e2bf',
    message:
      'ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f',
    signature:
      'dc2a4459e7369633a52b1bf277839a00201009a3efbf3ecb69bea2186c26b58909351fc9ac90b3ecfdfbc7c66431e0303dca179c138ac17ad9bef1177331a704',
  },
];

describe('Ed25519 verification (RFC 8032)', () => {
  it.each(vectors)('$name verifies', ({ publicKey, message, signature }) => {
    expect(verifyEd25519(hexToBytes(signature), hexToBytes(message), hexToBytes(publicKey))).toBe(
      true,
    );
  });

  it.each(vectors)('$name fails with one bit changed anywhere', (v) => {
    const signature = hexToBytes(v.signature);
    for (const index of [0, 31, 32, 63]) {
      const forged = signature.slice();
      forged[index] ^= 0x01;
      expect(verifyEd25519(forged, hexToBytes(v.message), hexToBytes(v.publicKey))).toBe(false);
    }
    const message = hexToBytes(`${v.message}00`);
    expect(verifyEd25519(hexToBytes(v.signature), message, hexToBytes(v.publicKey))).toBe(false);
  });

  it('refuses a signature under another vector’s key, and malformed inputs', () => {
    const [one, two] = vectors;
    expect(
      verifyEd25519(hexToBytes(one.signature), hexToBytes(one.message), hexToBytes(two.publicKey)),
    ).toBe(false);
    expect(verifyEd25519(new Uint8Array(63), new Uint8Array(0), hexToBytes(one.publicKey))).toBe(
      false,
    );
    expect(verifyEd25519(hexToBytes(one.signature), new Uint8Array(0), new Uint8Array(31))).toBe(
      false,
    );
  });
});
