import { useState } from 'preact/hooks';
import { LazyDocumentViewer } from '../documents/LazyDocumentViewer';
import {
  buildModuleDocument,
  moduleDocumentFileName,
  moduleTitles,
  printDocumentMessage,
  saveDocumentMessage,
} from '../documents/moduleDocuments';
import { OrientationSelector } from '../documents/OrientationSelector';
import { readOrientation, storeOrientation } from '../documents/orientationPrefs';
import { renderPdfBase64 } from '../documents/pdfExport';
import { customisationCount, readTablePrefs } from '../documents/tableAlignmentPrefs';
import type { DocumentType, Orientation } from '../documents/types';
import type { ModuleDefinition, StoredRecord } from '../modules/types';
import type { ChurchSettings } from '../shell/churchSettings';
import type { DocumentButtons } from './WorkspaceTools';

interface Preview {
  titre: string;
  cibles: readonly StoredRecord[];
  typeDocument: DocumentType;
  orientation: Orientation;
}

interface Options {
  module: ModuleDefinition;
  settings: ChurchSettings;
  listed: readonly StoredRecord[];
  selected: readonly StoredRecord[];
  phone: boolean;
  alignmentMode: boolean;
  onAlignmentMode: () => void;
  setMessage: (m: string) => void;
  onRecap: (r: StoredRecord) => Promise<void>;
  /**
   * The records as documents show them: names for the members a list points to, "Nom (code)"
   * on a sheet.
   */
  forDocument: (type: DocumentType, records: readonly StoredRecord[]) => readonly StoredRecord[];
}

/**
 * The documents of the workspace: list, selection, sheet and blank form, shown in the
 * viewer, printed at once or saved as PDF. Orientation choices are kept per document kind.
 */
export function useWorkspaceDocuments(o: Options) {
  const [preview, setPreview] = useState<Preview | null>(null);
  const [status, setStatus] = useState('');
  const [orientations, setOrientations] = useState(() => ({
    liste: readOrientation('liste'),
    fiche: readOrientation('fiche'),
    vierge: readOrientation('vierge'),
  }));

  const build = (p: Omit<Preview, 'orientation'>, orientation: Orientation) =>
    buildModuleDocument({
      module: o.module,
      structure: o.settings,
      type: p.typeDocument,
      records: o.forDocument(p.typeDocument, p.cibles),
      titre: p.titre,
      orientation,
      prefs: readTablePrefs(o.module.id),
    });

  const chooseOrientation = (type: DocumentType, orientation: Orientation) => {
    storeOrientation(type, orientation);
    setOrientations((current) => ({ ...current, [type]: orientation }));
  };

  const open = (p: Omit<Preview, 'orientation'>) => {
    setStatus('');
    setPreview({ ...p, orientation: orientations[p.typeDocument] });
  };
  const printNow = (p: Omit<Preview, 'orientation'>) =>
    o.setMessage(printDocumentMessage(build(p, orientations[p.typeDocument])));

  const listRequest = () => ({
    titre: moduleTitles.liste(o.module),
    cibles: o.listed,
    typeDocument: 'liste' as const,
  });
  const selectionRequest = () => ({
    titre: moduleTitles.selection(o.module, o.selected.length),
    cibles: o.selected,
    typeDocument: 'liste' as const,
  });
  const sheetRequest = (r: StoredRecord) => ({
    titre: moduleTitles.fiche(o.module),
    cibles: [r],
    typeDocument: 'fiche' as const,
  });
  const blankRequest = () => ({
    titre: moduleTitles.vierge(o.module),
    cibles: [],
    typeDocument: 'vierge' as const,
  });

  const empty = o.listed.length === 0;
  const count = customisationCount(readTablePrefs(o.module.id));
  const buttons: DocumentButtons = {
    phonePdf: (
      <button
        type="button"
        class="orvane-bouton"
        disabled={empty}
        onClick={() => open(listRequest())}
      >
        PDF
      </button>
    ),
    inTools: (
      <>
        <OrientationSelector
          type="liste"
          value={orientations.liste}
          onChange={(v) => chooseOrientation('liste', v)}
          compact
        />
        <button
          type="button"
          class="orvane-bouton"
          aria-pressed={o.alignmentMode}
          onClick={o.onAlignmentMode}
        >
          Alignement{count > 0 ? ` (${count})` : ''}
        </button>
        <button
          type="button"
          class="orvane-bouton"
          disabled={empty}
          onClick={() => open(listRequest())}
        >
          PDF / Imprimer la liste
        </button>
        <button type="button" class="orvane-bouton" onClick={() => open(blankRequest())}>
          Fiche vierge papier
        </button>
      </>
    ),
    forSelection: (
      <>
        <button type="button" class="orvane-bouton" onClick={() => open(selectionRequest())}>
          PDF / Imprimer la sélection ({o.selected.length})
        </button>
        <button type="button" class="orvane-bouton" onClick={() => printNow(selectionRequest())}>
          Imprimer
        </button>
      </>
    ),
    forRecord: (r, done) => (
      <>
        {!done && (
          <OrientationSelector
            type="fiche"
            value={orientations.fiche}
            onChange={(v) => chooseOrientation('fiche', v)}
            compact
          />
        )}
        <button
          type="button"
          class={done ? 'orvane-entree' : 'orvane-bouton'}
          onClick={() => {
            done?.();
            open(sheetRequest(r));
          }}
        >
          Aperçu & PDF A4
        </button>
        <button
          type="button"
          class={done ? 'orvane-entree' : 'orvane-bouton'}
          onClick={() => {
            done?.();
            printNow(sheetRequest(r));
          }}
        >
          {done ? 'Imprimer A4' : 'Imprimer'}
        </button>
      </>
    ),
  };

  let viewer = null;
  if (preview) {
    const description = build(preview, preview.orientation);
    const fileName = moduleDocumentFileName(o.module, preview.typeDocument, preview.orientation);
    const single = preview.typeDocument === 'fiche' && preview.cibles.length === 1;
    viewer = (
      <LazyDocumentViewer
        description={description}
        type={preview.typeDocument}
        nomFichier={fileName}
        status={status}
        producePdf={async () => (await renderPdfBase64(description)).base64}
        onOrientation={(orientation) => {
          chooseOrientation(preview.typeDocument, orientation);
          setPreview({ ...preview, orientation });
        }}
        onPrint={() => setStatus(printDocumentMessage(description))}
        onSave={async () => setStatus(await saveDocumentMessage(description, fileName, false))}
        onOpenExternal={async () =>
          setStatus(await saveDocumentMessage(description, fileName, true))
        }
        onShare={single ? () => o.onRecap(preview.cibles[0]) : undefined}
        onClose={() => setPreview(null)}
      />
    );
  }
  return {
    buttons,
    viewer,
    previewOpen: preview !== null,
    closePreview: () => setPreview(null),
    /** Prints a record's sheet at once (Ctrl+P on the sheet). */
    printSheet: (r: StoredRecord) => printNow(sheetRequest(r)),
  };
}
