import { h, render } from 'preact';
import { ShellDocumentViewer } from './ShellDocumentViewer';
import type { DocumentDescription, Orientation } from './types';

export interface ShellDocumentRequest {
  build: (orientation: Orientation) => DocumentDescription;
  base: string;
  startOrientation: Orientation;
  /** Called once the viewer has closed. */
  onClose?: () => void;
}

/**
 * Shows a document in the viewer above the whole page, outside any screen's tree; returns
 * the function that closes it.
 */
export function openShellDocument(request: ShellDocumentRequest): () => void {
  const host = document.createElement('div');
  document.body.appendChild(host);
  let open = true;
  const close = () => {
    if (!open) return;
    open = false;
    render(null, host);
    host.remove();
    request.onClose?.();
  };
  render(
    h(ShellDocumentViewer, {
      build: request.build,
      base: request.base,
      startOrientation: request.startOrientation,
      onClose: close,
    }),
    host,
  );
  return close;
}
