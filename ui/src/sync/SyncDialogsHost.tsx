import { readChurchSettings } from '../shell/churchSettings';
import { lazyComponent } from '../shell/lazyComponent';
import type { ShellContext } from '../shell/shellContext';
import { exportBackup, restoreBackup, undoLastRestore } from './backupActions';
import { announceBackupChange, useBackupStatus } from './backupStatus';
import { conflictQueue } from './conflictQueue';
import type { ConflictChoice, ConflictEntry } from './conflicts';
import { resolveConflict } from './resolveConflict';
import type { SyncDialogs } from './useSyncDialogs';
import './sync.css';

// The dialogs are fetched the first time one of them opens.
const BackupDialog = lazyComponent(() => import('./BackupDialog').then((m) => m.BackupDialog), {
  closeWith: (props) => props.onCancel,
});
const UndoRestoreDialog = lazyComponent(
  () => import('./UndoRestoreDialog').then((m) => m.UndoRestoreDialog),
  { closeWith: (props) => props.onCancel },
);
const ConflictDialog = lazyComponent(
  () => import('./ConflictDialog').then((m) => m.ConflictDialog),
  { closeWith: (props) => props.onPostpone },
);

/** Settles one conflict; answers the message for the screen. */
export type ConflictResolver = (
  entry: ConflictEntry,
  choice: ConflictChoice,
) => Promise<{ ok: boolean; message: string }>;

/**
 * The backup dialog, the undo question and the conflict dialog, over any screen. Each
 * action reports on the screen's information line and has the screens read their data
 * again when it replaced or changed records. Conflicts are settled in this device's store
 * unless `resoudre` is given (a secondary device sends its choice to the main device).
 */
export function SyncDialogsHost({
  sync,
  shell,
  resoudre,
}: {
  sync: SyncDialogs;
  shell: ShellContext;
  resoudre?: ConflictResolver;
}) {
  const status = useBackupStatus(sync.undoAsked ? shell.store : null);
  const store = shell.store;
  const user = shell.compte.identifiant || 'proprietaire';

  async function afterReplace(
    structure: Record<string, unknown> | undefined,
    keepSettings: boolean,
  ) {
    if (!keepSettings) shell.editSettings(readChurchSettings(structure));
    sync.dataReplaced();
    announceBackupChange();
    await shell.recount();
  }

  async function submitBackup(passphrase: string): Promise<string | null> {
    if (!store || !sync.backup) return 'Base de données locale indisponible.';
    if (sync.backup.mode === 'export') {
      const outcome = await exportBackup({ store, settings: shell.settings, user }, passphrase);
      if (!outcome.fermer) return outcome.erreur;
      sync.closeBackup();
      sync.report(outcome.message);
      announceBackupChange();
      return null;
    }
    const outcome = await restoreBackup({ store, user }, sync.backup.enveloppe, passphrase);
    if (!outcome.fermer) return outcome.erreur;
    sync.closeBackup();
    const structure = 'resultat' in outcome ? outcome.resultat.structure : undefined;
    await afterReplace(structure, structure === undefined);
    sync.report(outcome.message);
    return null;
  }

  async function confirmUndo() {
    if (!store) return;
    const outcome = await undoLastRestore({ store, user });
    sync.closeBackup();
    if (outcome.ok) await afterReplace(outcome.structure, false);
    sync.report(outcome.message);
  }

  async function choose(entry: ConflictEntry, choice: ConflictChoice): Promise<string | null> {
    let outcome: { ok: boolean; message: string };
    if (resoudre) outcome = await resoudre(entry, choice);
    else if (store) outcome = await resolveConflict({ store, user }, entry, choice);
    else return 'Base de données locale indisponible.';
    if (!outcome.ok) return outcome.message;
    conflictQueue.dropFirst();
    sync.dataReplaced();
    await shell.recount();
    sync.report(outcome.message);
    return null;
  }

  const first = sync.conflicts[0];
  return (
    <>
      {sync.backup && (
        <BackupDialog
          key={sync.backup.mode}
          mode={sync.backup.mode}
          onSubmit={submitBackup}
          onCancel={sync.closeBackup}
        />
      )}
      {sync.undoAsked && status.lu && (
        <UndoRestoreDialog
          copieDu={status.copieDu}
          onConfirm={confirmUndo}
          onCancel={sync.closeBackup}
        />
      )}
      {first && !sync.backupOpen && (
        <ConflictDialog
          key={`${first.table}:${first.id}:${sync.conflicts.length}`}
          entry={first}
          remaining={sync.conflicts.length}
          onChoose={choose}
          onPostpone={sync.postponeConflicts}
        />
      )}
    </>
  );
}
