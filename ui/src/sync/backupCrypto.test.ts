import { describe, expect, it } from 'vitest';
import {
  decryptBackup,
  encryptBackup,
  PASSPHRASE_TOO_SHORT,
  type BackupEnvelope,
} from './backupCrypto';
import { serializeEnvelope } from './backupFile';

// Few rounds keep the suite quick; the default count has its own test below.
const FAST = 1000;
const content = {
  application: 'com.orvane.sanctora',
  exporte_le: '2026-12-14T08:00:00.000Z',
  structure: { nomOrganisme: 'Église Béthel de Bacongo' },
  fideles_eglise: [{ id: 'a', nom_complet: 'Grâce Mabiala', version_enregistrement: 2 }],
};

describe('backup envelope', () => {
  it('round-trips the content and lays out the envelope as stored', async () => {
    const envelope = await encryptBackup(content, 'phrase secrète', FAST);
    expect(Object.keys(envelope)).toEqual([
      'version',
      'algorithme',
      'kdf',
      'iterations',
      'sel',
      'iv',
      'donnees',
    ]);
    expect(envelope).toMatchObject({
      version: 1,
      algorithme: 'AES-256-GCM',
      kdf: 'PBKDF2-SHA-256',
      iterations: FAST,
    });
    expect(envelope.sel).toHaveLength(16);
    expect(envelope.iv).toHaveLength(12);
    // Compact JSON of the content, then the 16-byte tag.
    const plainLength = new TextEncoder().encode(JSON.stringify(content)).length;
    expect(envelope.donnees).toHaveLength(plainLength + 16);
    for (const list of [envelope.sel, envelope.iv, envelope.donnees])
      expect(list.every((b) => Number.isInteger(b) && b >= 0 && b <= 255)).toBe(true);
    expect(await decryptBackup(envelope, 'phrase secrète')).toEqual(content);
  });

  it('writes the file with two-space indentation, one array element per line', async () => {
    const envelope = await encryptBackup(content, 'phrase secrète', FAST);
    const text = serializeEnvelope(envelope);
    const lines = text.split('\n');
    expect(lines.slice(0, 5)).toEqual([
      '{',
      '  "version": 1,',
      '  "algorithme": "AES-256-GCM",',
      '  "kdf": "PBKDF2-SHA-256",',
      `  "iterations": ${FAST},`,
    ]);
    expect(lines[5]).toBe('  "sel": [');
    expect(lines[6]).toBe(`    ${envelope.sel[0]},`);
    expect(text.startsWith('{')).toBe(true);
    expect(JSON.parse(text)).toEqual(envelope);
  });

  it('draws a fresh salt and IV for every backup', async () => {
    const a = await encryptBackup(content, 'phrase secrète', FAST);
    const b = await encryptBackup(content, 'phrase secrète', FAST);
    expect(a.sel).not.toEqual(b.sel);
    expect(a.iv).not.toEqual(b.iv);
    expect(a.donnees).not.toEqual(b.donnees);
  });

  it.each([
    ['5 characters', 'abcde', false],
    ['6 characters', 'abcdef', true],
    // Outside the Basic Multilingual Plane a character counts as two code units.
    ['3 emoji, 6 code units', '🙏🙏🙏', true],
    ['empty', '', false],
  ])('passphrase of %s', async (_name, passphrase, accepted) => {
    const attempt = encryptBackup(content, passphrase, FAST);
    if (accepted) await expect(attempt).resolves.toMatchObject({ version: 1 });
    else await expect(attempt).rejects.toThrow(PASSPHRASE_TOO_SHORT);
  });

  it('refuses a wrong passphrase and any changed byte', async () => {
    const envelope = await encryptBackup(content, 'phrase secrète', FAST);
    await expect(decryptBackup(envelope, 'phrase secrete')).rejects.toThrow();
    for (const field of ['donnees', 'iv', 'sel'] as const) {
      const changed: BackupEnvelope = { ...envelope, [field]: [...envelope[field]] };
      changed[field][3] = (changed[field][3] + 1) % 256;
      await expect(decryptBackup(changed, 'phrase secrète')).rejects.toThrow();
    }
    const lastTagByte = { ...envelope, donnees: [...envelope.donnees] };
    lastTagByte.donnees[lastTagByte.donnees.length - 1] ^= 1;
    await expect(decryptBackup(lastTagByte, 'phrase secrète')).rejects.toThrow();
    await expect(
      decryptBackup({ ...envelope, iterations: FAST + 1 }, 'phrase secrète'),
    ).rejects.toThrow();
  });

  it.each<[string, Record<string, unknown>]>([
    ['a byte above 255', { donnees: [256] }],
    ['a byte in text', { sel: ['1'] }],
    ['a short salt', { sel: [1, 2, 3] }],
    ['no IV', { iv: undefined }],
    ['a negative round count', { iterations: -1 }],
    ['a round count too large to wait for', { iterations: 50_000_000 }],
  ])('refuses an envelope with %s', async (_name, change) => {
    const envelope = await encryptBackup(content, 'phrase secrète', FAST);
    await expect(decryptBackup({ ...envelope, ...change }, 'phrase secrète')).rejects.toThrow();
  });

  it('refuses a plaintext that is not a JSON object', async () => {
    await expect(
      decryptBackup(await encryptBackup([1, 2], 'phrase secrète', FAST), 'phrase secrète'),
    ).rejects.toThrow();
  });

  it('derives with 600 000 rounds when the envelope names none, and by default', async () => {
    const envelope = await encryptBackup(content, 'phrase secrète');
    expect(envelope.iterations).toBe(600_000);
    const withoutCount: Partial<BackupEnvelope> = { ...envelope };
    delete withoutCount.iterations;
    expect(await decryptBackup(withoutCount, 'phrase secrète')).toEqual(content);
    expect(await decryptBackup({ ...envelope, iterations: 0 }, 'phrase secrète')).toEqual(content);
  });
});
