import type { ComponentChildren } from 'preact';
import { useRef } from 'preact/hooks';
import type { ModuleDefinition, StoredRecord } from '../modules/types';
import { exportCsv, importCsvFile } from './csvActions';
import type { WriteChannel } from './writes';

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
  channel: WriteChannel | null;
  onToggle: () => void;
  onClose: () => void;
  onMessage: (m: string) => void;
  onImported: () => Promise<void>;
  documents?: DocumentButtons;
}

/** The "Outils" button and its drawer: CSV import and export, and the document tools. */
export function WorkspaceTools(p: WorkspaceToolsProps) {
  const fileInput = useRef<HTMLInputElement>(null);
  return (
    <div class="orvane-outils">
      {p.phone && p.documents?.phonePdf}
      <button type="button" class="orvane-bouton" aria-expanded={p.open} onClick={p.onToggle}>
        Outils {p.open ? '▴' : '▾'}
      </button>
      <input
        ref={fileInput}
        type="file"
        accept=".csv,text/csv"
        hidden
        onChange={async (e) => {
          const file = e.currentTarget.files?.[0];
          e.currentTarget.value = '';
          if (!file) return;
          p.onMessage(await importCsvFile(p.module, file, p.canWrite, p.channel));
          await p.onImported();
        }}
      />
      {p.open && (
        <div class="orvane-tiroir-outils" role="menu">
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
              p.onMessage(await exportCsv(p.module, p.listed));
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
