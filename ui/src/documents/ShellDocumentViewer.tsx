import { useMemo, useState } from 'preact/hooks';
import { shellFileName } from './documentNames';
import { LazyDocumentViewer } from './LazyDocumentViewer';
import { errorText, renderPdfBase64, saveMessage, savePdf } from './pdfExport';
import { printWithMessage } from './printDocument';
import type { DocumentDescription, Orientation } from './types';

interface Props {
  /** Builds the document in an orientation (called again when the orientation changes). */
  build: (orientation: Orientation) => DocumentDescription;
  /** File base, "Synthese-snc" for instance: saved as "<base>-<orientation>.pdf". */
  base: string;
  startOrientation: Orientation;
  onClose: () => void;
}

/**
 * The viewer of a document of the shell or of another screen (synthesis report, audit
 * journal, team accesses): the orientation switches freely and is not stored.
 */
export function ShellDocumentViewer({ build, base, startOrientation, onClose }: Props) {
  const [orientation, setOrientation] = useState<Orientation>(startOrientation);
  const [status, setStatus] = useState('');
  const description = useMemo(() => build(orientation), [build, orientation]);
  const fileName = shellFileName(base, orientation);

  const save = async (openAfter: boolean) => {
    try {
      setStatus(saveMessage(await savePdf(description, fileName, openAfter), orientation));
    } catch (error) {
      setStatus(`Erreur export PDF : ${errorText(error)}`);
    }
  };

  return (
    <LazyDocumentViewer
      description={description}
      type="fiche"
      nomFichier={fileName}
      producePdf={async () => (await renderPdfBase64(description)).base64}
      onOrientation={setOrientation}
      onPrint={() => setStatus(printWithMessage({ ...description, orientation }))}
      onSave={() => save(false)}
      onOpenExternal={() => save(true)}
      onClose={onClose}
      status={status}
    />
  );
}
