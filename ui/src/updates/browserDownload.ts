import { sha256 } from '@noble/hashes/sha2.js';
import { bytesToHex } from '@noble/hashes/utils.js';
import { megabytes, twoDecimals } from './progressText';

export type ProgressReport = (
  pct: number,
  receivedMb: number,
  totalMb: number,
  label: string,
) => void;

export type BrowserDownload =
  { ok: true; bytes: Uint8Array<ArrayBuffer> } | { ok: false; message: string };

/**
 * Downloads an installer with the web view itself, reading it piece by piece and reporting
 * real progress, then checks its SHA-256 against the expected digest. Nothing is kept when
 * the download fails or the digest differs.
 */
export async function downloadInBrowser(
  url: string,
  expectedDigest: string,
  announcedSize: number,
  report: ProgressReport,
  fetcher: typeof fetch = (...args) => globalThis.fetch(...args),
): Promise<BrowserDownload> {
  const chunks: Uint8Array[] = [];
  let received = 0;
  try {
    const response = await fetcher(url);
    if (!response.ok || !response.body) {
      return {
        ok: false,
        message: `Le téléchargement a été interrompu (code ${response.status}). Appuyez sur Réessayer.`,
      };
    }
    const announced = Number(response.headers.get('content-length'));
    const total = Number.isFinite(announced) && announced > 0 ? announced : announcedSize;
    const reader = response.body.getReader();
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      chunks.push(value);
      received += value.length;
      const pct = total > 0 ? Math.min(96, Math.round((received * 100) / total)) : 60;
      const receivedText = `Téléchargement : ${twoDecimals(megabytes(received))}\u00a0Mo`;
      const totalText = total > 0 ? ` / ${twoDecimals(megabytes(total))}\u00a0Mo` : '';
      report(pct, megabytes(received), megabytes(total), receivedText + totalText);
    }
    if (total > 0 && received < total && total === announced) {
      throw new Error('réponse plus courte que sa longueur annoncée');
    }
  } catch {
    return {
      ok: false,
      message:
        'Le téléchargement a été coupé avant la fin. Vos données sont intactes : appuyez sur Réessayer.',
    };
  }
  report(
    98,
    megabytes(received),
    megabytes(received),
    "Contrôle d'intégrité SHA-256 et signature…",
  );
  const bytes = new Uint8Array(received);
  let offset = 0;
  for (const chunk of chunks) {
    bytes.set(chunk, offset);
    offset += chunk.length;
  }
  if (bytesToHex(sha256(bytes)) !== expectedDigest) {
    return {
      ok: false,
      message:
        'Contrôle de sécurité refusé : le fichier reçu a été endommagé sur le réseau et a été supprimé. Vos données sont intactes.',
    };
  }
  return { ok: true, bytes };
}
