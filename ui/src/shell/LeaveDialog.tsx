interface Props {
  onStay: () => void;
  onLeave: () => void;
}

export function LeaveDialog({ onStay, onLeave }: Props) {
  return (
    <div class="orvane-voile">
      <div
        class="orvane-dialogue"
        role="alertdialog"
        aria-modal="true"
        aria-labelledby="orvane-sortie-titre"
      >
        <h2 id="orvane-sortie-titre">Modifications non enregistrées</h2>
        <p>
          Un formulaire en cours comporte des modifications non enregistrées. Voulez-vous rester sur
          ce formulaire ou quitter sans enregistrer ?
        </p>
        <div class="orvane-boutons">
          <button type="button" class="orvane-bouton orvane-principal" onClick={onStay}>
            Continuer la saisie
          </button>
          <button type="button" class="orvane-bouton orvane-danger" onClick={onLeave}>
            Quitter sans enregistrer
          </button>
        </div>
      </div>
    </div>
  );
}
