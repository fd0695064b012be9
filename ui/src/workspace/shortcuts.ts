import type { WorkspaceView } from './flash';

export type Shortcut = 'rechercher' | 'nouveau' | 'enregistrer' | 'imprimer' | 'fermer-fiche';

interface Keys {
  key: string;
  code?: string;
  ctrlKey: boolean;
  metaKey: boolean;
  altKey: boolean;
  shiftKey: boolean;
}

/**
 * The workspace's keyboard shortcuts: Ctrl+F searches the list, Ctrl+N (or Alt+N, which web
 * views leave to the page where they keep Ctrl+N for a new window) opens a new record,
 * Ctrl+S saves the form, Ctrl+P prints the sheet, Escape leaves the sheet. Cmd stands for
 * Ctrl on a Mac. Nothing applies while a dialog is open: the dialog has the keys.
 */
export function shortcutFor(e: Keys, view: WorkspaceView, dialogOpen: boolean): Shortcut | null {
  if (dialogOpen) return null;
  const command = (e.ctrlKey || e.metaKey) && !e.altKey && !e.shiftKey;
  const letter = e.key.length === 1 ? e.key.toLowerCase() : '';
  if (command && letter === 'f' && view === 'liste') return 'rechercher';
  if (command && letter === 's' && view === 'formulaire') return 'enregistrer';
  if (command && letter === 'p' && view === 'fiche') return 'imprimer';
  const altN = e.altKey && !e.ctrlKey && !e.metaKey && (e.code === 'KeyN' || letter === 'n');
  if ((command && letter === 'n') || altN) return view === 'formulaire' ? null : 'nouveau';
  if (e.key === 'Escape' && !e.ctrlKey && !e.altKey && !e.metaKey && view === 'fiche')
    return 'fermer-fiche';
  return null;
}
