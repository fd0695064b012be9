import type { ComponentChildren } from 'preact';
import { useLayoutEffect, useRef } from 'preact/hooks';
import type { ModuleDefinition, StoredRecord } from '../modules/types';
import { exportCsv } from './csvActions';
import type { FlashKind } from './flash';

/** Document buttons that the documents layer adds to the workspace. */
export interface DocumentButtons {
  /** In the tools drawer: orientation, alignment, list PDF, blank form. */
  inTools?: ComponentChildren;
  /** On phones, beside "Outils": the list preview. */
  phonePdf?: ComponentChildren;
  /** With a selection. */
  forSelection?: ComponentChildren;
  /** On a sheet or a row's action sheet. */
  forRecord?: (r: StoredRecord, done?: () => void) => ComponentChildren;
}

export interface WorkspaceToolsProps {
  open: boolean;
  phone: boolean;
  canWrite: boolean;
  module: ModuleDefinition;
  listed: readonly StoredRecord[];
  onToggle: () => void;
  onClose: () => void;
  onMessage: (m: string, genre: FlashKind) => void;
  /** A CSV file was chosen: the workspace previews it before anything is written. */
  onImportFile: (file: File) => void;
  documents?: DocumentButtons;
}

/** The "Outils" button and its drawer: CSV import and export, and the document tools. */
export function WorkspaceTools(p: WorkspaceToolsProps) {
  const fileInput = useRef<HTMLInputElement>(null);
  const toggle = useRef<HTMLButtonElement>(null);
  const drawer = useRef<HTMLDivElement>(null);
  // Open, the drawer takes the keyboard at once (before the next key can arrive); Escape closes
  // it and gives the focus back.
  useLayoutEffect(() => {
    if (!p.open) return;
    drawer.current?.querySelector<HTMLElement>('button:not([disabled])')?.focus();
    const onKey = (e: KeyboardEvent) => {
      if (e.key !== 'Escape' || e.defaultPrevented) return;
      e.preventDefault();
      p.onClose();
      toggle.current?.focus();
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, [p.open]);
  return (
    <div class="orvane-outils">
      {p.phone && p.documents?.phonePdf}
      <button
        type="button"
        class="orvane-bouton"
        aria-expanded={p.open}
        ref={toggle}
        onClick={p.onToggle}
      >
        Outils {p.open ? '▴' : '▾'}
      </button>
      <input
        ref={fileInput}
        type="file"
        accept=".csv,text/csv"
        hidden
        onChange={(e) => {
          const file = e.currentTarget.files?.[0];
          e.currentTarget.value = '';
          if (file) p.onImportFile(file);
        }}
      />
      {p.open && (
        <div class="orvane-tiroir-outils" role="menu" ref={drawer}>
          {p.canWrite && (
            <button
              type="button"
              class="orvane-bouton"
              onClick={() => {
                p.onClose();
                fileInput.current?.click();
              }}
            >
              Importer CSV
            </button>
          )}
          <button
            type="button"
            class="orvane-bouton"
            disabled={p.listed.length === 0}
            onClick={async () => {
              p.onClose();
              const done = await exportCsv(p.module, p.listed);
              p.onMessage(done.message, done.ok ? 'succes' : 'erreur');
            }}
          >
            CSV
          </button>
          {p.documents?.inTools}
        </div>
      )}
    </div>
  );
}
