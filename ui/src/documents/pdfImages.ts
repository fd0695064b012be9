import { bytesFromBase64 } from '../platform/base64';
import { pageImageDecoder, type ImageDecoder } from '../platform/imageDecoding';
import { IMAGE_KEYS } from '../shell/churchSettings';
import type { DocumentDescription } from './types';

const WEBP_PREFIX = 'data:image/webp;base64,';
/** Longest side of a WebP image redrawn for a document, in pixels. */
const MAX_SIDE = 1600;

const redrawn = new Map<string, string>();

/**
 * The document with every settings image in a format the PDF generator reads. Images are
 * imported as PNG or JPEG already; a WebP image that came in another way (an older backup)
 * is redrawn as PNG here. A redrawing that fails leaves the image as it was, and the PDF
 * generator then reports it.
 */
export async function withPdfImages(
  d: DocumentDescription,
  decoder: ImageDecoder = pageImageDecoder,
): Promise<DocumentDescription> {
  const structure = { ...d.structure };
  let changed = false;
  for (const key of IMAGE_KEYS) {
    const url = structure[key];
    if (typeof url !== 'string' || !url.startsWith(WEBP_PREFIX)) continue;
    let png = redrawn.get(url);
    if (png === undefined) {
      try {
        const bytes = bytesFromBase64(url.slice(WEBP_PREFIX.length));
        png = await decoder.toPng(new Blob([bytes], { type: 'image/webp' }), MAX_SIDE);
      } catch {
        continue;
      }
      if (redrawn.size > 8) redrawn.clear();
      redrawn.set(url, png);
    }
    structure[key] = png;
    changed = true;
  }
  return changed ? { ...d, structure } : d;
}
