import type { ComponentChildren } from 'preact';
import { useDialogKeys } from './Dialogs';

interface Props {
  label: string;
  canWrite: boolean;
  canDelete: boolean;
  onClose: () => void;
  onOpen: () => void;
  onEdit: () => void;
  onDelete: () => void;
  documentActions?: ComponentChildren;
}

/** The actions of one row on phones, as a sheet rising from the bottom. */
export function RowActionSheet(p: Props) {
  const box = useDialogKeys(p.onClose);
  return (
    <div class="orvane-voile" onClick={p.onClose}>
      <div
        class="orvane-feuille-actions"
        role="dialog"
        aria-modal="true"
        aria-label={`Actions — ${p.label}`}
        ref={box}
        tabIndex={-1}
        onClick={(e) => e.stopPropagation()}
      >
        <div class="orvane-feuille-barre">
          <button type="button" class="orvane-bouton-texte" onClick={p.onClose}>
            Retour
          </button>
          <strong>Actions — {p.label}</strong>
          <button type="button" class="orvane-bouton-texte" onClick={p.onClose}>
            Fermer
          </button>
        </div>
        <button type="button" class="orvane-entree" data-focus-initial onClick={p.onOpen}>
          Ouvrir la fiche détaillée
        </button>
        {p.canWrite && (
          <button type="button" class="orvane-entree" onClick={p.onEdit}>
            Modifier l'enregistrement
          </button>
        )}
        {p.documentActions}
        {p.canDelete && (
          <button type="button" class="orvane-entree orvane-danger" onClick={p.onDelete}>
            Supprimer
          </button>
        )}
      </div>
    </div>
  );
}
