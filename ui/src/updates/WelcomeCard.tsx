import './updates.css';

/** Shown on the home screen after an upgrade, until one of its buttons is pressed. */
export function WelcomeCard({
  version,
  onRead,
  onClose,
}: {
  version: string;
  onRead: () => void;
  onClose: () => void;
}) {
  return (
    <section class="orvane-carte orvane-bienvenue" aria-label={`Version ${version} installée`}>
      <h3>Version {version} installée</h3>
      <p>
        Vos registres, vos comptes et vos réglages sont intacts. L'application fonctionne 100 % hors
        ligne.
      </p>
      <div class="orvane-boutons">
        <button type="button" class="orvane-bouton orvane-principal" onClick={onRead}>
          Lire le journal des mises à jour
        </button>
        <button type="button" class="orvane-bouton" onClick={onClose}>
          Fermer
        </button>
      </div>
    </section>
  );
}
