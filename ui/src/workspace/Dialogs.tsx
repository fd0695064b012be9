import type { ComponentChildren } from 'preact';
import { useLayoutEffect, useRef } from 'preact/hooks';

const FOCUSABLE =
  'input:not([disabled]):not([type="hidden"]), select:not([disabled]), textarea:not([disabled]), button:not([disabled]), [tabindex]:not([tabindex="-1"])';

/**
 * Keyboard behaviour of a dialog: the focus moves into it (its first field, else its first
 * button), Tab stays inside, Escape closes it, and on closing the focus returns to what
 * opened it.
 */
export function useDialogKeys(onClose: () => void) {
  const box = useRef<HTMLDivElement>(null);
  const close = useRef(onClose);
  close.current = onClose;
  useLayoutEffect(() => {
    const opener = document.activeElement instanceof HTMLElement ? document.activeElement : null;
    const inside = () => [...(box.current?.querySelectorAll<HTMLElement>(FOCUSABLE) ?? [])];
    const first =
      box.current?.querySelector<HTMLElement>('[data-focus-initial]') ??
      box.current?.querySelector<HTMLElement>('input, select, textarea') ??
      inside()[0];
    (first ?? box.current)?.focus();
    const onKey = (e: KeyboardEvent) => {
      if (e.defaultPrevented) return;
      if (e.key === 'Escape') {
        e.preventDefault();
        close.current();
      } else if (e.key === 'Tab') {
        const items = inside();
        if (items.length === 0) return;
        const at = items.indexOf(document.activeElement as HTMLElement);
        if (e.shiftKey && at <= 0) {
          e.preventDefault();
          items[items.length - 1].focus();
        } else if (!e.shiftKey && at === items.length - 1) {
          e.preventDefault();
          items[0].focus();
        }
      }
    };
    window.addEventListener('keydown', onKey);
    return () => {
      window.removeEventListener('keydown', onKey);
      if (opener?.isConnected) opener.focus();
    };
  }, []);
  return box;
}

export function Dialog({
  title,
  children,
  labelledBy,
  role = 'dialog',
  onClose,
}: {
  title: string;
  children: ComponentChildren;
  labelledBy: string;
  role?: 'dialog' | 'alertdialog';
  onClose: () => void;
}) {
  const box = useDialogKeys(onClose);
  return (
    <div class="orvane-voile">
      <div
        class="orvane-dialogue"
        role={role}
        aria-modal="true"
        aria-labelledby={labelledBy}
        ref={box}
        tabIndex={-1}
      >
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
      onClose={p.onStay}
    >
      <p>
        Vous avez commencé à renseigner ce formulaire. Souhaitez-vous enregistrer avant de quitter
        ou abandonner vos modifications&nbsp;?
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

/**
 * The confirmation of a deletion: it names what goes, warns when other registers point to
 * it, and says that the deletion is written in the audit journal.
 */
export function DeleteDialog(p: {
  label: string;
  warning?: string | null;
  onCancel: () => void;
  onConfirm: () => void;
}) {
  return (
    <Dialog
      title="Confirmer la suppression"
      labelledBy="orvane-suppression"
      role="alertdialog"
      onClose={p.onCancel}
    >
      <p>
        Voulez-vous supprimer définitivement {p.label}&nbsp;? Cette suppression sera inscrite au
        journal d'audit.
      </p>
      {p.warning && <p class="orvane-avertissement">{p.warning}</p>}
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
