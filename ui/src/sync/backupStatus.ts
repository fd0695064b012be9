import { useEffect, useState } from 'preact/hooks';
import type { RecordStore } from '../store/recordStore';
import { lastBackupOf, restoreCopyInstant } from './backupActions';
import { readLastBackup, type LastBackup } from './lastBackup';

const changes = new EventTarget();

/** Tells the panels that a backup was written, restored or undone. */
export function announceBackupChange(): void {
  changes.dispatchEvent(new Event('change'));
}

export interface BackupStatus {
  /** False until the stored entries have been read. */
  lu: boolean;
  derniere: LastBackup | null;
  /** When the registers kept by the last restore were copied; null when there is no copy. */
  copieDu: string | null;
}

/** The last backup written and whether a restore can be undone, read again after each change. */
export function useBackupStatus(store: RecordStore | null): BackupStatus {
  const [status, setStatus] = useState<BackupStatus>({ lu: false, derniere: null, copieDu: null });
  useEffect(() => {
    if (!store) return undefined;
    let live = true;
    const read = async () => {
      try {
        const [derniere, copieDu] = await Promise.all([
          lastBackupOf(store).then(readLastBackup),
          restoreCopyInstant(store),
        ]);
        if (live) setStatus({ lu: true, derniere, copieDu });
      } catch {
        if (live) setStatus((s) => ({ ...s, lu: true }));
      }
    };
    void read();
    changes.addEventListener('change', read);
    return () => {
      live = false;
      changes.removeEventListener('change', read);
    };
  }, [store]);
  return status;
}
