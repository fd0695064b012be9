import { base64FromBytes } from '../platform/base64';
import { imageKindOf, IMAGE_MIME } from '../platform/imageFiles';
import { issuer } from './certificate';
import type { IssuerImages } from './certificatePage';

async function dataUrlOf(path: string): Promise<string | null> {
  try {
    const answer = await fetch(path);
    if (!answer.ok) return null;
    const bytes = new Uint8Array(await answer.arrayBuffer());
    const kind = imageKindOf(bytes);
    // The PDF generator reads PNG and JPEG only.
    if (kind !== 'png' && kind !== 'jpeg') return null;
    return `data:${IMAGE_MIME[kind]};base64,${base64FromBytes(bytes)}`;
  } catch {
    return null;
  }
}

let loaded: Promise<IssuerImages> | null = null;

/**
 * The issuer's logo, signature and stamp, read from the application's own files and kept
 * once all three are read. An image that cannot be read is left out of the titles rather
 * than failing them, and is asked for again next time.
 */
export function loadIssuerImages(): Promise<IssuerImages> {
  if (loaded) return loaded;
  const loading = Promise.all([
    dataUrlOf(issuer.logo),
    dataUrlOf(issuer.signature),
    dataUrlOf(issuer.cachet),
  ]).then(([logo, signature, cachet]) => {
    if (!logo || !signature || !cachet) loaded = null;
    return { logo, signature, cachet };
  });
  loaded = loading;
  return loading;
}
