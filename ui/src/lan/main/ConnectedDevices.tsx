import { roleLabel } from '../../access/roles';
import { deviceSession, type DeviceSession } from './coordinator';

interface Props {
  sessions: readonly Record<string, unknown>[];
  busy: boolean;
  onRevoke: (session: DeviceSession) => void;
}

/** "HH:MM:SS" in local time. */
export function clockTime(ms: number): string {
  const d = new Date(ms);
  const two = (n: number) => String(n).padStart(2, '0');
  return `${two(d.getHours())}:${two(d.getMinutes())}:${two(d.getSeconds())}`;
}

/** The secondary devices whose sessions are active on the server. */
export function ConnectedDevices({ sessions, busy, onRevoke }: Props) {
  const rows = sessions.map(deviceSession);
  return (
    <section class="orvane-appareils" aria-labelledby="equipe-appareils-titre">
      <h3 id="equipe-appareils-titre">Appareils secondaires connectés ({rows.length})</h3>
      {rows.length === 0 ? (
        <p>
          Aucun collaborateur connecté pour le moment. Créez un collaborateur ci-dessous et
          partagez-lui son QR Code ou son lien d'invitation (15 min).
        </p>
      ) : (
        <div class="orvane-equipe-table">
          <table class="orvane-table-liste">
            <thead>
              <tr>
                <th scope="col">Collaborateur</th>
                <th scope="col">Rôle</th>
                <th scope="col">Appareil</th>
                <th scope="col">Dernière activité</th>
                <th scope="col">Action</th>
              </tr>
            </thead>
            <tbody>
              {rows.map((s) => (
                <tr key={s.token}>
                  <td>
                    {s.nom_complet} ({s.identifiant})
                  </td>
                  <td>{roleLabel(s.role)}</td>
                  <td>{s.device_label}</td>
                  <td>{clockTime(s.derniere_activite_ms)}</td>
                  <td>
                    <button
                      type="button"
                      class="orvane-bouton orvane-danger"
                      disabled={busy}
                      onClick={() => onRevoke(s)}
                    >
                      Révoquer cet appareil
                    </button>
                  </td>
                </tr>
              ))}
            </tbody>
          </table>
        </div>
      )}
    </section>
  );
}
