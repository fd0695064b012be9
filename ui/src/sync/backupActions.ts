import { saveFileThroughHost, type SaveAnswer } from '../documents/share';
import { moduleTables } from '../modules/catalogue';
import { base64FromBytes } from '../platform/base64';
import { now as clockNow } from '../platform/clock';
import type { ChurchSettings } from '../shell/churchSettings';
import type { RecordStore, RestoreResult } from '../store/recordStore';
import { readSafetyCopy, RESTORE_SAFETY_COPY_KEY } from '../store/safetyCopy';
import { buildBackupContent, restorableContent } from './backupContent';
import { BACKUP_ITERATIONS, decryptBackup, encryptBackup, MIN_PASSPHRASE } from './backupCrypto';
import { BACKUP_MIME, backupFileName, serializeEnvelope } from './backupFile';
import { MAX_FILE_BYTES } from './chosenFile';
import { LAST_BACKUP_KEY, localDateTime, splitSavedPath, type LastBackup } from './lastBackup';
import { backupMessages, errorSentence } from './messages';

/** What the backup actions reach; tests replace the clock, the save and the rounds. */
export interface BackupDependencies {
  store: RecordStore;
  /** The settings in use, unsaved edits of the settings form included. */
  settings: ChurchSettings;
  user: string;
  save?: (name: string, mime: string, base64: string, openAfter: boolean) => Promise<SaveAnswer>;
  now?: () => Date;
  iterations?: number;
}

/** The dialog stays open with an error, or closes with a message for the screen. */
export type DialogOutcome =
  { fermer: false; erreur: string } | { fermer: true; ok: boolean; message: string };

export interface RestoreOutcome {
  fermer: true;
  ok: true;
  message: string;
  resultat: RestoreResult;
}

const stayOpen = (erreur: string) => ({ fermer: false as const, erreur });

/**
 * Writes the encrypted backup through the host, then remembers its instant, name and folder
 * (with a journal entry) so that the dashboard can tell when the last one was made.
 */
export async function exportBackup(
  deps: BackupDependencies,
  passphrase: string,
): Promise<DialogOutcome> {
  if (passphrase.length < MIN_PASSPHRASE) return stayOpen(backupMessages.passphraseShort);
  const at = (deps.now ?? clockNow)();
  const name = backupFileName(at.getTime());
  let base64: string;
  let lignes: number;
  try {
    const built = await buildBackupContent(deps.store, deps.settings, at.toISOString());
    lignes = built.lignes;
    const envelope = await encryptBackup(
      built.content,
      passphrase,
      deps.iterations ?? BACKUP_ITERATIONS,
    );
    const bytes = new TextEncoder().encode(serializeEnvelope(envelope));
    if (bytes.length > MAX_FILE_BYTES) {
      return stayOpen(backupMessages.tooLargeToWrite(Math.ceil(bytes.length / (1024 * 1024))));
    }
    base64 = base64FromBytes(bytes);
  } catch (error) {
    const text = error instanceof Error ? error.message : '';
    return stayOpen(text || backupMessages.exportFailed);
  }
  const saved = await (deps.save ?? saveFileThroughHost)(name, BACKUP_MIME, base64, false);
  if (!saved.ok) return { fermer: true, ok: false, message: saved.message };

  const { nom, dossier } = splitSavedPath(saved.chemin ?? name, name);
  const valeur: LastBackup = { exporte_le: at.toISOString(), nom_fichier: nom, dossier };
  try {
    await deps.store.putWithJournal(
      'meta',
      { cle: LAST_BACKUP_KEY, valeur },
      {
        utilisateur: deps.user,
        action: 'EXPORT_SAUVEGARDE',
        cible: nom,
        details: `tables=${moduleTables.length};lignes=${lignes}`,
      },
    );
  } catch {
    // The file is written; only the dashboard's reminder misses this export.
  }
  return { fermer: true, ok: true, message: backupMessages.created + saved.message };
}

/**
 * Decrypts a checked envelope (the key is derived before the store is touched), then
 * replaces the tables it holds, keeping the registers as they were for an undo. Nothing is
 * changed when the pass-phrase, the bytes or the content are wrong.
 */
export async function restoreBackup(
  deps: Pick<BackupDependencies, 'store' | 'user'>,
  envelope: unknown,
  passphrase: string,
): Promise<DialogOutcome | RestoreOutcome> {
  if (passphrase.length < MIN_PASSPHRASE) return stayOpen(backupMessages.passphraseShort);
  let content: Record<string, unknown>;
  try {
    content = await decryptBackup(envelope, passphrase);
  } catch {
    return stayOpen(backupMessages.restoreFailed);
  }
  if (!restorableContent(content)) return stayOpen(backupMessages.contentInvalid);
  try {
    const resultat = await deps.store.restoreTables(content, deps.user, {
      copieSecurite: RESTORE_SAFETY_COPY_KEY,
    });
    return {
      fermer: true,
      ok: true,
      message: backupMessages.restored(resultat.tablesRestaurees, resultat.lignesRestaurees),
      resultat,
    };
  } catch (error) {
    return stayOpen(backupMessages.storeFailed(errorSentence(error)));
  }
}

export type UndoOutcome =
  | { ok: true; message: string; structure: Record<string, unknown> | undefined }
  | { ok: false; message: string };

/** Puts back the registers kept by the last restore, with its journal entry. */
export async function undoLastRestore(
  deps: Pick<BackupDependencies, 'store' | 'user'>,
): Promise<UndoOutcome> {
  try {
    const undone = await deps.store.undoRestore(RESTORE_SAFETY_COPY_KEY, deps.user);
    if (!undone) return { ok: false, message: backupMessages.nothingToUndo };
    return {
      ok: true,
      message: backupMessages.undone(localDateTime(undone.copieDu), undone.lignesRestaurees),
      structure: undone.structure,
    };
  } catch (error) {
    return { ok: false, message: backupMessages.undoFailed(errorSentence(error)) };
  }
}

/** When the registers kept by the last restore were copied; null when there is no copy. */
export async function restoreCopyInstant(store: RecordStore): Promise<string | null> {
  return (
    readSafetyCopy(await store.readValue('meta', RESTORE_SAFETY_COPY_KEY))?.cree_le_utc ?? null
  );
}

/** The last backup written, as stored. */
export async function lastBackupOf(store: RecordStore): Promise<unknown> {
  return store.readValue('meta', LAST_BACKUP_KEY);
}
