import { nowMs } from '../platform/clock';
import { Icon } from '../shell/Icon';
import type { ShellContext } from '../shell/shellContext';
import { useBackupStatus } from './backupStatus';
import { backupReminderDue, localDateTime } from './lastBackup';
import './sync.css';

/**
 * The dashboard's backup card: when the last encrypted backup was written and where, a
 * reminder when there is none or it is more than 7 days old, and the button that opens the
 * backup dialog (restoring is done from the settings).
 */
export function BackupPanel({ shell }: { shell: ShellContext }) {
  const status = useBackupStatus(shell.store);
  const open = shell.openBackupDialog;
  if (!open || !status.lu) return null;
  const last = status.derniere;
  const due = backupReminderDue(last, nowMs());
  return (
    <section
      class={`orvane-carte orvane-sauvegardes${due ? ' orvane-sauvegardes-rappel' : ''}`}
      aria-labelledby="orvane-sauvegardes-titre"
    >
      <h3 id="orvane-sauvegardes-titre">Sauvegardes chiffrées</h3>
      {last ? (
        <p data-testid="derniere-sauvegarde">
          Dernière sauvegarde chiffrée le {localDateTime(last.exporte_le)}
          <br />
          Fichier&nbsp;: <strong>{last.nom_fichier}</strong>
          <br />
          Dossier&nbsp;: <strong>{last.dossier}</strong>
        </p>
      ) : (
        <p data-testid="derniere-sauvegarde">
          Aucune sauvegarde chiffrée n'a encore été faite sur cet ordinateur.
        </p>
      )}
      {due && (
        <p class="orvane-sauvegardes-alerte" role="note">
          <Icon name="alerte" size={18} />
          {last
            ? 'Votre dernière sauvegarde date de plus de 7\u00a0jours.'
            : "Vos registres n'existent que sur cet ordinateur."}{' '}
          Une panne de disque ou un vol les emporterait&nbsp;: faites une sauvegarde chiffrée et
          copiez-la sur une clé USB ou un autre appareil.
        </p>
      )}
      <div class="orvane-boutons">
        <button
          type="button"
          class={`orvane-bouton${due ? ' orvane-principal' : ''}`}
          onClick={() => void open('export')}
        >
          <Icon name="exporter" size={18} />
          {due ? 'Sauvegarder maintenant' : 'Exporter sauvegarde AES-256-GCM'}
        </button>
      </div>
    </section>
  );
}
