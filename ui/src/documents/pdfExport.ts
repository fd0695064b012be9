import { fetchedPart } from '../shell/lazyMessages';
import { orientationLabel, orientationShortLabel } from './geometry';
import { saveFileThroughHost, type SaveAnswer } from './share';
import type { DocumentDescription, Orientation } from './types';

/**
 * The PDF of a document as Base64 text; throws when the generator fails. The page layout and
 * the generator are fetched on the first PDF.
 */
export async function renderPdfBase64(
  description: DocumentDescription,
): Promise<{ ok: true; base64: string }> {
  const { producePdf } = await fetchedPart(import('./pdfPages'));
  const { base64 } = await producePdf(description);
  return { ok: true, base64 };
}

/** The text of any thrown value. */
export function errorText(error: unknown): string {
  if (error instanceof Error) return error.message;
  return String(error);
}

export function withPdfExtension(name: string): string {
  return name.toLowerCase().endsWith('.pdf') ? name : `${name}.pdf`;
}

/**
 * Renders a document and saves it; a rendering failure (an unreadable image, a generator
 * that does not load) is answered as "Erreur export PDF : <error>".
 */
export async function savePdf(
  description: DocumentDescription,
  nomFichier: string,
  ouvrirApres = true,
): Promise<SaveAnswer> {
  let base64: string;
  try {
    base64 = (await renderPdfBase64(description)).base64;
  } catch (error) {
    return { ok: false, message: `Erreur export PDF : ${errorText(error)}` };
  }
  return saveFileThroughHost(withPdfExtension(nomFichier), 'application/pdf', base64, ouvrirApres);
}

/** The message a screen shows after saving a document in an orientation. */
export function saveMessage(answer: SaveAnswer, orientation: Orientation): string {
  const label = orientationLabel(orientation);
  if (answer.message.startsWith('Erreur export PDF : ')) return answer.message;
  if (answer.message) return `${answer.message} (${label})`;
  return answer.ok ? `Export PDF terminé (${label}).` : "Échec de l'export PDF.";
}

/**
 * The message a screen shows after asking to print a document in an orientation. The page
 * cannot know whether it was printed: it says that the print dialog was opened, where the
 * person chooses the printer and confirms.
 */
export function printMessage(answer: { ok: boolean; message: string }, orientation: Orientation) {
  if (!answer.ok) return answer.message || 'Impression impossible.';
  const format = orientationShortLabel(orientation).toLowerCase();
  return `Fenêtre d'impression ouverte (A4 ${format})\u00A0: choisissez l'imprimante puis validez.`;
}

/** "Erreur impression : <error>": a print that threw. */
export function printErrorMessage(error: unknown): string {
  return `Erreur impression : ${errorText(error)}`;
}
