import {
  isPlainObject,
  looksLikeSyncPackage,
  readJsonFile,
  readJsonText,
  type ReadJson,
} from './chosenFile';
import type { BackupEnvelope } from './backupCrypto';
import { backupMessages } from './messages';

export const BACKUP_MIME = 'application/json';

/** "snc-sauvegarde-{ms}.orvane.json", {ms} the Unix time of the export in milliseconds. */
export function backupFileName(ms: number): string {
  return `snc-sauvegarde-${Math.trunc(ms)}.orvane.json`;
}

/** The file's text: JSON indented with two spaces, every array element on its own line. */
export function serializeEnvelope(envelope: BackupEnvelope): string {
  return JSON.stringify(envelope, null, 2);
}

export type CheckedBackupFile = { ok: true; enveloppe: unknown } | { ok: false; message: string };

/**
 * Checks what a chosen file holds before the pass-phrase is asked: parsed JSON in the shape
 * of an envelope of version 1 (or without a version), whose three byte lists are lists.
 * Whether the bytes decrypt is decided only with the pass-phrase.
 */
export function checkBackupFile(read: ReadJson): CheckedBackupFile {
  if (!read.ok) {
    return {
      ok: false,
      message: read.raison === 'trop-gros' ? backupMessages.tooLarge : backupMessages.notJson,
    };
  }
  const value = read.valeur;
  if (!isPlainObject(value)) return { ok: false, message: backupMessages.notABackup };
  if (looksLikeSyncPackage(value) && !('donnees' in value))
    return { ok: false, message: backupMessages.isSyncPackage };
  if (value.version !== undefined && value.version !== 1)
    return { ok: false, message: backupMessages.wrongVersion(value.version) };
  if (!Array.isArray(value.sel) || !Array.isArray(value.iv) || !Array.isArray(value.donnees))
    return { ok: false, message: backupMessages.notABackup };
  return { ok: true, enveloppe: value };
}

/** Reads and checks a chosen backup file. */
export async function readBackupFile(file: Blob): Promise<CheckedBackupFile> {
  return checkBackupFile(await readJsonFile(file));
}

/** Checks backup text (the file already read). */
export function readBackupText(text: string): CheckedBackupFile {
  return checkBackupFile(readJsonText(text));
}
