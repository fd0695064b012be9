import { Icon } from '../shell/Icon';
import type { ShellContext } from '../shell/shellContext';
import { useBackupStatus } from './backupStatus';

/** "Restaurer sauvegarde": a JSON file chooser, reset after each choice. */
export function RestoreBackupButton({ shell }: { shell: ShellContext }) {
  const open = shell.openBackupDialog;
  if (!open) return null;
  return (
    <label class="orvane-bouton orvane-fichier">
      <Icon name="importer" size={18} />
      Restaurer sauvegarde
      <input
        type="file"
        accept="application/json,.json"
        onChange={(event) => {
          const input = event.currentTarget as HTMLInputElement;
          const file = input.files?.[0];
          input.value = '';
          if (file) void open('restauration', file);
        }}
      />
    </label>
  );
}

/**
 * "Annuler la dernière restauration", shown while the registers replaced by the last
 * restore are kept; it asks before putting them back.
 */
export function UndoRestoreButton({
  shell,
  copieDu,
}: {
  shell: ShellContext;
  copieDu?: string | null;
}) {
  const status = useBackupStatus(copieDu === undefined ? shell.store : null);
  const kept = copieDu === undefined ? status.copieDu : copieDu;
  const ask = shell.annulerRestauration;
  if (!kept || !ask) return null;
  return (
    <button type="button" class="orvane-bouton orvane-danger" onClick={ask}>
      <Icon name="annuler" size={18} />
      Annuler la dernière restauration
    </button>
  );
}

/** The restore chooser and, when there is something to undo, the undo button. */
export function RestoreButtons({
  shell,
  copieDu,
}: {
  shell: ShellContext;
  copieDu: string | null;
}) {
  return (
    <>
      <RestoreBackupButton shell={shell} />
      <UndoRestoreButton shell={shell} copieDu={copieDu} />
    </>
  );
}
