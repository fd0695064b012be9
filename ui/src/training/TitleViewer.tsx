import { useEffect, useMemo, useState } from 'preact/hooks';
import { printedStatus, savedStatus } from '../documents/DocumentPreview';
import { LazyDocumentViewer } from '../documents/LazyDocumentViewer';
import { errorText } from '../documents/pdfExport';
import { renderPageBase64 } from '../documents/pdfGenerator';
import { printHtml } from '../documents/printDocument';
import { saveFileThroughHost } from '../documents/share';
import type { CertificateMode, DocumentDescription, Orientation } from '../documents/types';
import type { ChurchSettings } from '../shell/churchSettings';
import {
  TITLE_MESSAGES,
  issuer,
  titleBody,
  titleFileName,
  titleHeading,
  type TitleData,
} from './certificate';
import { renderCertificateHtml } from './certificateHtml';
import { buildCertificatePage, type IssuerImages } from './certificatePage';
import { loadIssuerImages } from './issuerImages';

const NO_IMAGES: IssuerImages = { logo: null, signature: null, cachet: null };

interface Props {
  title: TitleData;
  structure: ChurchSettings;
  onClose: () => void;
}

/** A certificate or the diploma in the viewer's certificate mode, with its PDF and print. */
export function TitleViewer({ title, structure, onClose }: Props) {
  const [orientation, setOrientation] = useState<Orientation>('portrait');
  const [images, setImages] = useState<IssuerImages>(NO_IMAGES);
  const [status, setStatus] = useState('');

  useEffect(() => {
    let current = true;
    void loadIssuerImages().then((found) => current && setImages(found));
    return () => {
      current = false;
    };
  }, []);

  const description: DocumentDescription = useMemo(
    () => ({
      titre: titleHeading(title.kind),
      reference: title.reference,
      dateDocument: title.dateDelivrance,
      structure,
      orientation,
      entetes: [],
      lignes: [],
      signable: true,
    }),
    [title, structure, orientation],
  );
  const certificate: CertificateMode = {
    apprenant: title.learner,
    texte: titleBody(title, 'viewer'),
    dateReussite: title.dateReussite,
    emetteur: { ...issuer, ...images },
  };
  const fileName = titleFileName(title);
  const producePdf = async () => {
    const loaded = await loadIssuerImages();
    return renderPageBase64(buildCertificatePage(title, loaded, orientation));
  };

  const save = async (openAfter: boolean) => {
    try {
      const answer = await saveFileThroughHost(
        fileName,
        'application/pdf',
        await producePdf(),
        openAfter,
      );
      setStatus(savedStatus(answer, openAfter ? TITLE_MESSAGES.ouvert : TITLE_MESSAGES.enregistre));
    } catch (error) {
      setStatus(`Erreur export PDF : ${errorText(error)}`);
    }
  };

  return (
    <LazyDocumentViewer
      description={description}
      type="fiche"
      certificat={certificate}
      nomFichier={fileName}
      producePdf={producePdf}
      onOrientation={setOrientation}
      onPrint={async () => {
        const loaded = await loadIssuerImages();
        setStatus(
          printedStatus(
            printHtml(renderCertificateHtml(title, loaded, orientation)),
            TITLE_MESSAGES.imprime,
          ),
        );
      }}
      onSave={() => save(false)}
      onOpenExternal={() => save(true)}
      onClose={onClose}
      status={status}
    />
  );
}
