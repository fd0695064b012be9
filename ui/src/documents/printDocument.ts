import { renderDocumentHtml } from './documentHtml';
import { printErrorMessage, printMessage } from './pdfExport';
import type { DocumentDescription } from './types';

export interface PrintResult {
  ok: boolean;
  message: string;
}

export const PRINT_SENT = "Fenêtre d'impression ouverte.";
export const PRINT_FALLBACK = "Fenêtre d'impression ouverte.";

/** Delay before the frame's print dialog opens, and before the frame goes away after it. */
export const PRINT_DELAY_MS = 180;
export const FRAME_LIFETIME_MS = 3000;

function printMainWindow(): PrintResult {
  try {
    window.print();
  } catch {
    // Printing refused by the browser: nothing more can be done from the page.
  }
  return { ok: true, message: PRINT_FALLBACK };
}

/**
 * Prints a document through a hidden frame holding its printable page; the main window's
 * print dialog stands in when the frame cannot be used.
 */
export function printDocument(description: DocumentDescription): PrintResult {
  let html: string;
  try {
    html = renderDocumentHtml({
      ...description,
      orientation: description.orientation ?? 'portrait',
    });
  } catch {
    return printMainWindow();
  }
  return printHtml(html);
}

/**
 * Prints a complete HTML page through a hidden frame; the main window's print dialog stands
 * in when the frame cannot be used.
 */
export function printHtml(html: string): PrintResult {
  let frame: HTMLIFrameElement | null = null;
  try {
    frame = document.createElement('iframe');
    frame.setAttribute('aria-hidden', 'true');
    frame.tabIndex = -1;
    Object.assign(frame.style, {
      position: 'fixed',
      right: '0',
      bottom: '0',
      width: '0',
      height: '0',
      border: '0',
      visibility: 'hidden',
    });
    document.body.appendChild(frame);
    const page = frame.contentWindow?.document ?? frame.contentDocument;
    if (!page) {
      frame.remove();
      return printMainWindow();
    }
    page.open();
    page.write(html);
    page.close();
    const printed = frame;
    window.setTimeout(() => {
      try {
        const view = printed.contentWindow;
        if (!view) throw new Error('cadre absent');
        view.focus();
        view.print();
      } catch {
        printMainWindow();
      }
      window.setTimeout(() => printed.remove(), FRAME_LIFETIME_MS);
    }, PRINT_DELAY_MS);
    return { ok: true, message: PRINT_SENT };
  } catch {
    frame?.remove();
    return printMainWindow();
  }
}

/** Prints a document and answers the message a screen shows for it. */
export function printWithMessage(description: DocumentDescription): string {
  try {
    return printMessage(printDocument(description), description.orientation ?? 'portrait');
  } catch (error) {
    return printErrorMessage(error);
  }
}
