import { roleLabel } from '../../access/roles';
import type { UserAccount } from '../../access/account';
import './banner.css';

interface Props {
  compte: UserAccount;
  online: boolean;
  pending: number;
  onSync: () => void;
  onDisconnect: () => void;
}

/** The first banner of a secondary device: the link to the main device and the waiting changes. */
export function WifiBanner({ compte, online, pending, onSync, onDisconnect }: Props) {
  return (
    <div
      class={`orvane-banniere orvane-banniere-wifi ${online ? 'en-ligne' : 'hors-ligne'}`}
      role="status"
    >
      <span>
        {online ? 'Connecté au Wi-Fi équipe' : 'Hors ligne (brouillons locaux actifs)'} ·{' '}
        {compte.nom_complet} ({roleLabel(compte.role)})
        {pending > 0 && ` · ${pending} opération(s) en attente`}
      </span>
      <span class="orvane-banniere-actions">
        <button type="button" class="orvane-bouton" onClick={onSync}>
          Synchroniser
        </button>
        <button type="button" class="orvane-bouton" onClick={onDisconnect}>
          Déconnexion
        </button>
      </span>
    </div>
  );
}
