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
 * The issuer's logo, signature and stamp, read from the application's own files once and
 * kept. An image that cannot be read is left out of the titles rather than failing them.
 */
export function loadIssuerImages(): Promise<IssuerImages> {
  loaded ??= Promise.all([
    dataUrlOf(issuer.logo),
    dataUrlOf(issuer.signature),
    dataUrlOf(issuer.cachet),
  ]).then(([logo, signature, cachet]) => ({ logo, signature, cachet }));
  return loaded;
}
