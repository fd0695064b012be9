import type { UserAccount } from '../account';
import {
  accountsInTableOrder,
  firstAccessBadge,
  rowActions,
  statusBadge,
  type Badge,
} from '../teamTable';
import { roleLabel } from '../roles';

interface Props {
  comptes: readonly UserAccount[];
  busy: boolean;
  onSetActive: (account: UserAccount, actif: boolean) => void;
  onInvite: (account: UserAccount) => void;
}

function BadgeText({ badge }: { badge: Badge }) {
  if (!badge.couleur) return <>{badge.texte}</>;
  return <span class={`orvane-badge-statut ${badge.couleur}`}>{badge.texte}</span>;
}

/** Every account of the device with its role, first access, status and actions. */
export function AccountsTable({ comptes, busy, onSetActive, onInvite }: Props) {
  return (
    <div class="orvane-equipe-table">
      <table class="orvane-table-liste">
        <thead>
          <tr>
            <th scope="col">Identifiant</th>
            <th scope="col">Nom</th>
            <th scope="col">Rôle</th>
            <th scope="col">Premier accès</th>
            <th scope="col">Statut</th>
            <th scope="col">Actions</th>
          </tr>
        </thead>
        <tbody>
          {accountsInTableOrder(comptes).map((a) => {
            const actions = rowActions(a);
            return (
              <tr key={a.id}>
                <td>{a.identifiant}</td>
                <td>{a.nom_complet}</td>
                <td>{roleLabel(a.role)}</td>
                <td>
                  <BadgeText badge={firstAccessBadge(a)} />
                </td>
                <td>
                  <BadgeText badge={statusBadge(a)} />
                </td>
                <td>
                  <div class="orvane-equipe-actions">
                    {actions === 'maitre' && <span>Maître</span>}
                    {actions === 'revoquer-ou-inviter' && (
                      <>
                        <button
                          type="button"
                          class="orvane-bouton orvane-danger"
                          disabled={busy}
                          aria-label={`Révoquer ${a.identifiant}`}
                          onClick={() => onSetActive(a, false)}
                        >
                          Révoquer
                        </button>
                        <button
                          type="button"
                          class="orvane-bouton"
                          disabled={busy}
                          aria-label={`Inviter ${a.identifiant} (15 min)`}
                          onClick={() => onInvite(a)}
                        >
                          Inviter (15 min)
                        </button>
                      </>
                    )}
                    {actions === 'reactiver' && (
                      <button
                        type="button"
                        class="orvane-bouton"
                        disabled={busy}
                        aria-label={`Réactiver ${a.identifiant}`}
                        onClick={() => onSetActive(a, true)}
                      >
                        Réactiver
                      </button>
                    )}
                  </div>
                </td>
              </tr>
            );
          })}
        </tbody>
      </table>
    </div>
  );
}
