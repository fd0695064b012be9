import type { ComponentChildren } from 'preact';
import type { ServerView } from '../../lan/serverView';

interface Props {
  serveur: ServerView;
  onPreview: () => void;
  onPrint: () => void;
  /** The sharing switch and the connected devices, given by the LAN coordination. */
  children?: ComponentChildren;
}

/** The head card of the team screen: the team document and the state of LAN sharing. */
export function WifiSharingCard({ serveur, onPreview, onPrint, children }: Props) {
  const running = serveur.actif && serveur.url_base !== '';
  return (
    <section class="orvane-carte orvane-equipe-carte" aria-labelledby="equipe-partage-titre">
      <h2 id="equipe-partage-titre">Partage Wi-Fi local multi-appareils</h2>
      <p>
        Transformez cet appareil maître en serveur Wi-Fi local (zéro cloud). Vos collaborateurs se
        connectent via leur navigateur ou QR Code sur le même réseau Wi-Fi.
      </p>
      <div class="orvane-boutons">
        <button type="button" class="orvane-bouton" onClick={onPreview}>
          Aperçu & PDF A4
        </button>
        <button type="button" class="orvane-bouton" onClick={onPrint}>
          Imprimer
        </button>
        <span class={`orvane-badge-statut ${running ? 'vert' : 'gris'}`}>
          {running ? `Actif · ${serveur.url_base}` : 'Serveur Wi-Fi arrêté'}
        </span>
      </div>
      {children}
    </section>
  );
}
