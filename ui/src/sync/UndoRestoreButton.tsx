import { Icon } from '../shell/Icon';
import type { ShellContext } from '../shell/shellContext';
import { useBackupStatus } from './backupStatus';
import './sync.css';

/**
 * "Annuler la dernière restauration", shown while the registers replaced by the last
 * restore are kept; the shell asks before putting them back.
 */
export function UndoRestoreButton({ shell }: { shell: ShellContext }) {
  const status = useBackupStatus(shell.store);
  const ask = shell.annulerRestauration;
  if (!status.copieDu || !ask) return null;
  return (
    <button
      type="button"
      class="orvane-bouton orvane-danger orvane-annuler-restauration"
      onClick={ask}
    >
      <Icon name="annuler" size={18} />
      Annuler la dernière restauration
    </button>
  );
}
