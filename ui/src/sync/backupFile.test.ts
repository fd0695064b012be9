import { describe, expect, it } from 'vitest';
import { readBackupFile } from './backupFile';
import { backupMessages } from './messages';

const envelope = { version: 1, iterations: 600000, sel: [1], iv: [2], donnees: [3] };
const file = (value: unknown) =>
  new Blob([typeof value === 'string' ? value : JSON.stringify(value, null, 2)]);

describe('a chosen backup file', () => {
  it.each<[string, Blob, string]>([
    ['over 50 MB', { size: 50 * 1024 * 1024 + 1 } as Blob, backupMessages.tooLarge],
    ['truncated', file(JSON.stringify(envelope, null, 2).slice(0, 40)), backupMessages.notJson],
    ['not UTF-8', new Blob([new Uint8Array([0x7b, 0xff, 0xfe, 0x7d])]), backupMessages.notJson],
    ['a list', file([1, 2]), backupMessages.notABackup],
    ['without encrypted bytes', file({ version: 1, sel: [], iv: [] }), backupMessages.notABackup],
    ['of another version', file({ ...envelope, version: 2 }), backupMessages.wrongVersion(2)],
    ['a sync package', file({ version_format: 1, tables: {} }), backupMessages.isSyncPackage],
  ])('is refused when %s', async (_name, chosen, message) => {
    expect(await readBackupFile(chosen)).toEqual({ ok: false, message });
  });

  it('is taken when shaped as an envelope, with or without its version', async () => {
    expect(await readBackupFile(file(envelope))).toEqual({ ok: true, enveloppe: envelope });
    const bare: Partial<typeof envelope> = { ...envelope };
    delete bare.version;
    expect((await readBackupFile(file(`\uFEFF${JSON.stringify(bare)}`))).ok).toBe(true);
  });
});
