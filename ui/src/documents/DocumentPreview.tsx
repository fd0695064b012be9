import { useMemo, useState } from 'preact/hooks';
import { LazyDocumentViewer } from './LazyDocumentViewer';
import { errorText, renderPdfBase64, savePdf } from './pdfExport';
import { printDocument } from './printDocument';
import type { DocumentDescription, Orientation } from './types';

/** The status texts a preview shows when an operation answers none of its own. */
export interface PreviewMessages {
  enregistre: string;
  ouvert: string;
  imprime: string;
}

interface Props {
  /** Builds the document in an orientation (called again when the orientation changes). */
  build: (orientation: Orientation) => DocumentDescription;
  fileName: (orientation: Orientation) => string;
  startOrientation: Orientation;
  messages: PreviewMessages;
  onClose: () => void;
}

/** The message after a save: the save's own, else the preview's text for its outcome. */
export function savedStatus(answer: { ok: boolean; message: string }, whenOk: string): string {
  return answer.message || (answer.ok ? whenOk : "Échec de l'export PDF.");
}

export function printedStatus(answer: { ok: boolean; message: string }, whenOk: string): string {
  return answer.message || (answer.ok ? whenOk : 'Impression impossible.');
}

/**
 * A document of a screen (help guide, training papers) in the viewer: its orientation
 * switches freely and is not stored; saving and printing report in the viewer's status line.
 */
export function DocumentPreview({ build, fileName, startOrientation, messages, onClose }: Props) {
  const [orientation, setOrientation] = useState<Orientation>(startOrientation);
  const [status, setStatus] = useState('');
  const description = useMemo(() => build(orientation), [build, orientation]);
  const name = fileName(orientation);

  const save = async (openAfter: boolean) => {
    const answer = await savePdf(description, name, openAfter);
    setStatus(savedStatus(answer, openAfter ? messages.ouvert : messages.enregistre));
  };

  return (
    <LazyDocumentViewer
      description={description}
      type="fiche"
      nomFichier={name}
      producePdf={async () => (await renderPdfBase64(description)).base64}
      onOrientation={setOrientation}
      onPrint={() => {
        try {
          setStatus(printedStatus(printDocument(description), messages.imprime));
        } catch (error) {
          setStatus(`Impression impossible : ${errorText(error)}`);
        }
      }}
      onSave={() => save(false)}
      onOpenExternal={() => save(true)}
      onClose={onClose}
      status={status}
    />
  );
}
