import { lazyComponent } from '../shell/lazyComponent';
import type { DocumentViewerProps } from './DocumentViewer';

/** The document viewer, fetched the first time a document is shown. */
export const LazyDocumentViewer = lazyComponent<DocumentViewerProps>(
  () => import('./DocumentViewer').then((m) => m.DocumentViewer),
  { closeWith: (props) => props.onClose },
);
