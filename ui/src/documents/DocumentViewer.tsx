import { useCallback, useEffect, useLayoutEffect, useMemo, useRef, useState } from 'preact/hooks';
import { todayText } from '../engine/dates';
import { orientationShortLabel } from './geometry';
import { prepareShare } from './share';
import type { CertificateMode, DocumentDescription, DocumentType, Orientation } from './types';
import { ViewerSheet } from './ViewerSheet';
import { producePdf, type PdfPagePlan } from './pdfPages';
import { screenPages } from './viewerPaging';
import { SHEET_SIZE, fitZoom, settleZoom, stepZoom, zoomText, type FitMode } from './viewerZoom';
import './documentViewer.css';

export const BACK_VIEWER_EVENT = 'orvane-back-viewer';

export interface DocumentViewerProps {
  description: DocumentDescription;
  type: DocumentType;
  /** Produces the document's PDF as Base64 text (for sharing). */
  producePdf?: () => Promise<string>;
  /** File name used when sharing the PDF. */
  nomFichier?: string;
  /** The caller rebuilds the description in the new orientation. */
  onOrientation: (orientation: Orientation) => void;
  onPrint: () => Promise<void> | void;
  onSave: () => Promise<void> | void;
  onOpenExternal?: () => Promise<void> | void;
  onShare?: () => Promise<void> | void;
  onClose: () => void;
  /** The caller's last result message. */
  status?: string;
  /** Lays the document out as its PDF, to page the sheet as the PDF is paged. */
  paginate?: (description: DocumentDescription) => Promise<PdfPagePlan>;
  /** Shows a training title: one page with the issuer's header and signature. */
  certificat?: CertificateMode;
}

const pdfPagePlan = async (d: DocumentDescription) => (await producePdf(d)).plan;

const ORIENTATIONS: readonly Orientation[] = ['portrait', 'landscape'];

/** The on-screen A4 viewer: one document, zoomed, paged, with its print and PDF actions. */
export function DocumentViewer(props: DocumentViewerProps) {
  const { description, onClose } = props;
  const orientation = description.orientation ?? 'portrait';
  const [zoom, setZoom] = useState(1);
  const [fit, setFit] = useState<FitMode>('width');
  const [fullScreen, setFullScreen] = useState(false);
  const [page, setPage] = useState(0);
  const [localStatus, setLocalStatus] = useState('');
  const [menuOpen, setMenuOpen] = useState(false);
  const [sheetSize, setSheetSize] = useState({ width: 0, height: 0 });
  const stage = useRef<HTMLDivElement>(null);
  const sheet = useRef<HTMLDivElement>(null);

  // The pages of the PDF, once laid out: `undefined` while it is, `null` when it cannot be.
  const [plan, setPlan] = useState<PdfPagePlan | null | undefined>(undefined);
  const paginate = props.paginate ?? pdfPagePlan;
  const certificate = props.certificat !== undefined;
  // Callers may rebuild an equal description at each render: only new content is laid out.
  const content = useMemo(() => JSON.stringify(description), [description]);
  const laidOut = useRef(description);
  laidOut.current = description;
  useEffect(() => {
    let current = true;
    // A title is one page holding everything: nothing to lay out.
    if (certificate) {
      setPlan(null);
      return;
    }
    setPlan(undefined);
    paginate(laidOut.current).then(
      (found) => current && setPlan(found),
      () => current && setPlan(null),
    );
    return () => {
      current = false;
    };
  }, [content, paginate, certificate]);
  const pages = screenPages(description, plan ?? null);
  const pageCount = pages.length;
  const shownPage = Math.min(page, pageCount - 1);

  // Opening, another orientation or another title: first page, fitted to the width.
  useEffect(() => {
    setPage(0);
    setFit('width');
  }, [orientation, description.titre]);

  const computeZoom = useCallback(() => {
    const stageElement = stage.current;
    const sheetElement = sheet.current;
    if (!stageElement || !sheetElement) return;
    const base = SHEET_SIZE[orientation];
    const size = {
      width: base.width,
      height: Math.max(base.minHeight, sheetElement.offsetHeight),
    };
    setSheetSize((old) => (old.width === size.width && old.height === size.height ? old : size));
    const computed = fitZoom(
      fit,
      { width: stageElement.clientWidth, height: stageElement.clientHeight },
      size,
    );
    setZoom((current) => settleZoom(current, computed));
  }, [fit, orientation]);

  useLayoutEffect(() => {
    computeZoom();
  }, [computeZoom, zoom, shownPage, fullScreen, description]);

  useEffect(() => {
    const element = stage.current;
    window.addEventListener('resize', computeZoom);
    const observer =
      typeof ResizeObserver === 'function' && element ? new ResizeObserver(computeZoom) : null;
    if (observer && element) observer.observe(element);
    return () => {
      window.removeEventListener('resize', computeZoom);
      observer?.disconnect();
    };
  }, [computeZoom]);

  // Escape and the shell's back action close the menu first, then the viewer.
  const menuRef = useRef(menuOpen);
  menuRef.current = menuOpen;
  useEffect(() => {
    const back = () => {
      if (menuRef.current) setMenuOpen(false);
      else onClose();
    };
    const onKey = (event: KeyboardEvent) => {
      if (event.key !== 'Escape') return;
      event.preventDefault();
      back();
    };
    const onBack = (event: Event) => {
      event.preventDefault();
      back();
    };
    window.addEventListener('keydown', onKey);
    window.addEventListener(BACK_VIEWER_EVENT, onBack);
    return () => {
      window.removeEventListener('keydown', onKey);
      window.removeEventListener(BACK_VIEWER_EVENT, onBack);
    };
  }, [onClose]);

  const shortLabel = orientationShortLabel(orientation);

  const runWithStatus = async (text: string, action: () => Promise<void> | void) => {
    setMenuOpen(false);
    setLocalStatus(text);
    try {
      await action();
    } catch {
      // The caller reports its own failures in its status text.
    } finally {
      setLocalStatus('');
    }
  };

  const share = async () => {
    setMenuOpen(false);
    if (props.onShare) {
      await props.onShare();
      return;
    }
    if (!props.producePdf) return;
    setLocalStatus('Préparation du partage PDF…');
    try {
      let base64: string;
      try {
        base64 = await props.producePdf();
      } catch {
        setLocalStatus('');
        await props.onSave();
        return;
      }
      const answer = await prepareShare(
        props.nomFichier ?? `document-orvane-${orientation}.pdf`,
        'application/pdf',
        base64,
        description.titre,
      );
      setLocalStatus(answer.message);
    } catch {
      setLocalStatus('Partage PDF impossible.');
    }
  };

  const frameWidth = Math.ceil((sheetSize.width || SHEET_SIZE[orientation].width) * zoom);
  const frameHeight = Math.ceil((sheetSize.height || SHEET_SIZE[orientation].minHeight) * zoom);
  const status = localStatus || props.status || '';

  return (
    <div class="orvane-voile orvane-visualiseur-voile">
      <div
        class={`orvane-visualiseur${fullScreen ? ' orvane-plein-ecran' : ''}`}
        role="dialog"
        aria-modal="true"
        aria-label={`Visualiseur PDF A4 : ${description.titre}`}
      >
        <div class="orvane-visualiseur-haut">
          <button
            type="button"
            class="orvane-bouton"
            aria-label="Retour à l'écran précédent"
            onClick={onClose}
          >
            Retour
          </button>
          <div class="orvane-visualiseur-titre" title={description.titre}>
            {description.titre}
          </div>
          <button
            type="button"
            class="orvane-bouton"
            aria-label="Fermer le visualiseur documentaire"
            onClick={onClose}
          >
            Fermer
          </button>
        </div>
        <div class="orvane-visualiseur-zoom">
          <div class="orvane-orientation" role="radiogroup" aria-label="Orientation A4">
            {ORIENTATIONS.map((o) => (
              <button
                key={o}
                type="button"
                role="radio"
                aria-checked={orientation === o}
                class={`orvane-bouton${orientation === o ? ' orvane-principal' : ''}`}
                onClick={() => props.onOrientation(o)}
              >
                {orientationShortLabel(o)}
              </button>
            ))}
          </div>
          <button
            type="button"
            class="orvane-bouton"
            aria-label="Zoom arrière"
            onClick={() => {
              setFit('manual');
              setZoom((z) => stepZoom(z, -1));
            }}
          >
            −
          </button>
          <span class="orvane-visualiseur-pourcent">{zoomText(zoom)}</span>
          <button
            type="button"
            class="orvane-bouton"
            aria-label="Zoom avant"
            onClick={() => {
              setFit('manual');
              setZoom((z) => stepZoom(z, 1));
            }}
          >
            +
          </button>
          <button
            type="button"
            class={`orvane-bouton${fit === 'width' ? ' orvane-actif' : ''}`}
            title="Ajuster à la largeur"
            onClick={() => setFit('width')}
          >
            Largeur
          </button>
          <button
            type="button"
            class={`orvane-bouton${fit === 'page' ? ' orvane-actif' : ''}`}
            title="Ajuster à la page entière"
            onClick={() => setFit('page')}
          >
            Page
          </button>
          <button type="button" class="orvane-bouton" onClick={() => setFullScreen((f) => !f)}>
            {fullScreen ? 'Réduire' : 'Plein écran'}
          </button>
          <span class="orvane-visualiseur-pages">
            <button
              type="button"
              class="orvane-bouton"
              disabled={shownPage === 0}
              onClick={() => setPage(Math.max(0, shownPage - 1))}
            >
              Préc.
            </button>
            <span>
              Page {shownPage + 1} sur {plan === undefined ? '…' : pageCount}
            </span>
            <button
              type="button"
              class="orvane-bouton"
              disabled={shownPage >= pageCount - 1}
              onClick={() => setPage(Math.min(pageCount - 1, shownPage + 1))}
            >
              Suiv.
            </button>
          </span>
        </div>
        <div class="orvane-visualiseur-scene" ref={stage}>
          <div
            class="orvane-visualiseur-cadre"
            style={{ width: `${frameWidth}px`, height: `${frameHeight}px` }}
          >
            <div
              ref={sheet}
              class="orvane-visualiseur-echelle"
              style={{ transform: `scale(${zoom})` }}
            >
              <ViewerSheet
                description={description}
                orientation={orientation}
                page={shownPage}
                pageCount={plan === undefined ? null : pageCount}
                content={pages[shownPage]}
                today={todayText()}
                certificat={props.certificat}
              />
            </div>
          </div>
        </div>
        <div class="orvane-visualiseur-bas">
          <div class="orvane-visualiseur-statut" role="status">
            {status}
          </div>
          <button
            type="button"
            class="orvane-bouton"
            onClick={() =>
              runWithStatus(`Préparation de l'impression A4 ${shortLabel}…`, props.onPrint)
            }
          >
            Imprimer
          </button>
          <button
            type="button"
            class="orvane-bouton orvane-principal"
            onClick={() => runWithStatus(`Enregistrement du PDF A4 ${shortLabel}…`, props.onSave)}
          >
            Enregistrer PDF
          </button>
          {props.onShare || props.producePdf ? (
            <button type="button" class="orvane-bouton" onClick={() => void share()}>
              Partager
            </button>
          ) : null}
          {props.onOpenExternal ? (
            <span class="orvane-visualiseur-menu-zone">
              <button
                type="button"
                class="orvane-bouton"
                aria-label="Autres options PDF"
                aria-expanded={menuOpen}
                onClick={() => setMenuOpen((m) => !m)}
              >
                ⋯
              </button>
              {menuOpen ? (
                <div class="orvane-visualiseur-menu" role="menu">
                  <button
                    type="button"
                    role="menuitem"
                    onClick={() => {
                      setMenuOpen(false);
                      void props.onOpenExternal?.();
                    }}
                  >
                    Ouvrir dans lecteur externe
                  </button>
                </div>
              ) : null}
            </span>
          ) : null}
        </div>
      </div>
    </div>
  );
}
