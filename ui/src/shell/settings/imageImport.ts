import { base64FromBytes } from '../../platform/base64';
import type { ImageDecoder } from '../../platform/imageDecoding';
import { IMAGE_MIME, imageKindOf } from '../../platform/imageFiles';
import { frenchSpacing } from '../../engine/typography';

/** The largest image file accepted: 2 MB. */
export const MAX_IMAGE_BYTES = 2 * 1024 * 1024;

/** Longest side of a WebP image once redrawn as PNG, in pixels. */
export const WEBP_MAX_SIDE = 1600;

export const IMAGE_ACCEPT = 'image/png,image/jpeg,image/webp';
export const IMAGE_UNREADABLE = 'Impossible de charger ce fichier image.';
export const IMAGE_TOO_LARGE = frenchSpacing(
  'Image trop lourde : choisissez un fichier de 2\u00A0Mo au plus (PNG, JPEG ou WebP).',
);
export const NOT_AN_IMAGE = "Ce fichier n'est pas une image PNG, JPEG ou WebP.";

export type ImageImport = { ok: true; dataUrl: string } | { ok: false; message: string };

/**
 * Reads a chosen image file into the data URL that documents carry. The file's own bytes
 * decide its format, not its name. PNG and JPEG are kept as they are once they decode; a
 * WebP image is redrawn as PNG, since the PDF generator reads only PNG and JPEG.
 */
export async function importImage(file: Blob, decoder: ImageDecoder): Promise<ImageImport> {
  if (file.size > MAX_IMAGE_BYTES) return { ok: false, message: IMAGE_TOO_LARGE };
  let bytes: Uint8Array;
  try {
    bytes = new Uint8Array(await file.arrayBuffer());
  } catch {
    return { ok: false, message: IMAGE_UNREADABLE };
  }
  const kind = imageKindOf(bytes);
  if (kind === null) return { ok: false, message: NOT_AN_IMAGE };
  const image = new Blob([bytes as Uint8Array<ArrayBuffer>], { type: IMAGE_MIME[kind] });
  try {
    if (kind === 'webp') return { ok: true, dataUrl: await decoder.toPng(image, WEBP_MAX_SIDE) };
    await decoder.check(image);
    return { ok: true, dataUrl: `data:${IMAGE_MIME[kind]};base64,${base64FromBytes(bytes)}` };
  } catch {
    return { ok: false, message: IMAGE_UNREADABLE };
  }
}
