import { useState } from 'preact/hooks';
import { localDateTime } from './lastBackup';
import { useEscape } from './useEscape';

interface Props {
  /** When the registers now kept had been copied (the restore's instant). */
  copieDu: string | null;
  onConfirm: () => Promise<void>;
  onCancel: () => void;
}

/** Asks before the registers go back to their state before the last restore. */
export function UndoRestoreDialog({ copieDu, onConfirm, onCancel }: Props) {
  const [busy, setBusy] = useState(false);
  useEscape(() => {
    if (!busy) onCancel();
  });
  return (
    <div class="orvane-voile">
      <div
        class="orvane-dialogue"
        role="alertdialog"
        aria-modal="true"
        aria-labelledby="orvane-annulation-titre"
        aria-busy={busy}
      >
        <h2 id="orvane-annulation-titre">Annuler la dernière restauration&nbsp;?</h2>
        <p>
          Les registres et les paramètres reviendront à leur état d'avant la restauration
          {copieDu ? ` du ${localDateTime(copieDu)}` : ''}. Les fiches saisies ou modifiées depuis
          cette restauration seront perdues.
        </p>
        <div class="orvane-boutons">
          <button type="button" class="orvane-bouton" disabled={busy} onClick={onCancel}>
            Garder les registres actuels
          </button>
          <button
            type="button"
            class="orvane-bouton orvane-danger"
            disabled={busy}
            onClick={() => {
              setBusy(true);
              void onConfirm().finally(() => setBusy(false));
            }}
          >
            Annuler la restauration
          </button>
        </div>
      </div>
    </div>
  );
}
