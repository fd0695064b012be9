import { useState } from 'preact/hooks';
import { readBackupFile } from './backupFile';
import type { BackupDialogMode } from './BackupDialog';
import { conflictQueue, useConflicts } from './conflictQueue';
import type { ConflictEntry } from './conflicts';

/** The backup dialog as opened: export, or restore of a checked envelope. */
export type BackupRequest = { mode: 'export' } | { mode: 'restauration'; enveloppe: unknown };

/** The dialogs the shell hosts for backups and sync conflicts, and their state. */
export interface SyncDialogs {
  backup: BackupRequest | null;
  undoAsked: boolean;
  conflicts: readonly ConflictEntry[];
  /** Grows each time the registers were replaced or changed here: screens read them again. */
  dataVersion: number;
  report: (text: string) => void;
  /** Opens the backup dialog; a chosen file is read and checked first. */
  openBackup: (mode: BackupDialogMode, file?: Blob) => Promise<void>;
  askUndo: () => void;
  closeBackup: () => void;
  /** A backup dialog or the undo question is open. */
  backupOpen: boolean;
  conflictsPending: boolean;
  postponeConflicts: () => void;
  dataReplaced: () => void;
}

/** State of the backup dialog and the conflict queue; `report` shows a line on the screen. */
export function useSyncDialogs(report: (text: string) => void): SyncDialogs {
  const [backup, setBackup] = useState<BackupRequest | null>(null);
  const [undoAsked, setUndoAsked] = useState(false);
  const [dataVersion, setDataVersion] = useState(0);
  const conflicts = useConflicts();

  async function openBackup(mode: BackupDialogMode, file?: Blob) {
    if (mode === 'export') {
      setBackup({ mode });
      return;
    }
    if (!file) return;
    const checked = await readBackupFile(file);
    if (!checked.ok) {
      report(checked.message);
      return;
    }
    setBackup({ mode, enveloppe: checked.enveloppe });
  }

  return {
    backup,
    undoAsked,
    conflicts,
    dataVersion,
    report,
    openBackup,
    askUndo: () => setUndoAsked(true),
    closeBackup: () => {
      setBackup(null);
      setUndoAsked(false);
    },
    backupOpen: backup !== null || undoAsked,
    conflictsPending: conflicts.length > 0,
    postponeConflicts: () => conflictQueue.clear(),
    dataReplaced: () => setDataVersion((v) => v + 1),
  };
}
