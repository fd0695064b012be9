import type { ComponentChildren } from 'preact';

export function Dialog({
  title,
  children,
  labelledBy,
  role = 'dialog',
}: {
  title: string;
  children: ComponentChildren;
  labelledBy: string;
  role?: 'dialog' | 'alertdialog';
}) {
  return (
    <div class="orvane-voile">
      <div class="orvane-dialogue" role={role} aria-modal="true" aria-labelledby={labelledBy}>
        <h2 id={labelledBy}>{title}</h2>
        {children}
      </div>
    </div>
  );
}

export function LeaveFormDialog(p: {
  onStay: () => void;
  onAbandon: () => void;
  onSave: () => void;
}) {
  return (
    <Dialog
      title="Modifications non enregistrées"
      labelledBy="orvane-quitter-form"
      role="alertdialog"
    >
      <p>
        Vous avez commencé à renseigner ce formulaire. Souhaitez-vous enregistrer avant de quitter
        ou abandonner vos modifications ?
      </p>
      <div class="orvane-boutons">
        <button type="button" class="orvane-bouton" onClick={p.onStay}>
          Continuer la saisie
        </button>
        <button type="button" class="orvane-bouton orvane-danger" onClick={p.onAbandon}>
          Abandonner
        </button>
        <button type="button" class="orvane-bouton orvane-principal" onClick={p.onSave}>
          Enregistrer
        </button>
      </div>
    </Dialog>
  );
}

export function DeleteDialog(p: { label: string; onCancel: () => void; onConfirm: () => void }) {
  return (
    <Dialog title="Confirmer la suppression" labelledBy="orvane-suppression" role="alertdialog">
      <p>
        Voulez-vous supprimer définitivement {p.label} ? Cette opération est enregistrée dans le
        journal d'audit SHA-256.
      </p>
      <div class="orvane-boutons">
        <button type="button" class="orvane-bouton" onClick={p.onCancel}>
          Annuler
        </button>
        <button type="button" class="orvane-bouton orvane-danger" onClick={p.onConfirm}>
          Confirmer la suppression
        </button>
      </div>
    </Dialog>
  );
}
