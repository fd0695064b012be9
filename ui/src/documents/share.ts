import { bytesFromBase64 } from '../platform/base64';
import { hasHost, invoke } from '../platform/host';
import { identity } from '../platform/identity';
import { guillemets } from '../engine/typography';

export interface SaveAnswer {
  ok: boolean;
  chemin?: string;
  message: string;
}

/** The application's folder in Documents: the display name without accents or odd signs. */
export function appFolderName(name: string = identity.nom): string {
  const cleaned = name
    .normalize('NFD')
    .replace(/[\u0300-\u036f]/g, '')
    .replace(/[^A-Za-z0-9 _-]/g, '')
    .trim();
  return cleaned === '' ? 'ORVANE' : cleaned;
}

/** Downloads bytes in the browser through a temporary link. */
function browserDownload(fileName: string, mime: string, base64: string): SaveAnswer {
  try {
    const url = URL.createObjectURL(new Blob([bytesFromBase64(base64)], { type: mime }));
    const link = document.createElement('a');
    link.href = url;
    link.download = fileName;
    link.rel = 'noopener';
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 1500);
    return { ok: true, chemin: fileName, message: `Fichier ${guillemets(fileName)} téléchargé.` };
  } catch (error) {
    return { ok: false, message: `Échec du téléchargement : ${String(error)}` };
  }
}

/** Writes a file produced by the interface: into Documents on the desktop, else a download. */
export async function saveFileThroughHost(
  fileName: string,
  mime: string,
  base64: string,
  openAfter: boolean,
): Promise<SaveAnswer> {
  if (!hasHost()) return browserDownload(fileName, mime, base64);
  const answer = await invoke<string>('enregistrer_fichier_local', {
    dossierApp: appFolderName(),
    nomFichier: fileName,
    contenuBase64: base64,
    ouvrirApres: openAfter,
  });
  return answer.ok
    ? { ok: true, chemin: answer.value, message: `Fichier enregistré dans : ${answer.value}` }
    : { ok: false, message: `Échec d'enregistrement Windows : ${answer.message}` };
}

/** Saves a file ready to be shared (there is no sharing service on the desktop). */
export async function prepareShare(
  fileName: string,
  mime: string,
  base64: string,
  _title: string,
): Promise<{ ok: boolean; message: string }> {
  const saved = await saveFileThroughHost(fileName, mime, base64, false);
  return saved.ok
    ? { ok: true, message: `Fichier prêt à partager : ${saved.chemin ?? fileName}` }
    : { ok: false, message: saved.message };
}

/**
 * Who a message goes to when no number is given: the publisher's contact (record
 * summaries), or nobody, so that the person picks the chat in WhatsApp (invitations).
 */
export type WhatsAppFallback = 'contact-par-defaut' | 'sans-destinataire';

/** The click-to-chat link for a message, to a number, the default contact or nobody. */
export function whatsAppUrl(
  message: string,
  phone?: string,
  fallback: WhatsAppFallback = 'contact-par-defaut',
): string {
  let digits = (phone ?? '').replace(/\D/g, '');
  if (digits === '' && fallback === 'contact-par-defaut') {
    digits = identity.contactParDefaut.replace(/\D/g, '');
  }
  return `${identity.whatsappClickToChat}${digits}?text=${encodeURIComponent(message)}`;
}

/** Where a WhatsApp link went: opened by the desktop host, or handed to the browser. */
export interface WhatsAppAnswer {
  ok: true;
  url: string;
  message: string;
  /** "hote" only when the desktop host said it opened the link. */
  ouvert: 'hote' | 'navigateur';
  /** The host's refusal, when it could not open the link. */
  erreurHote?: string;
}

/** Opens WhatsApp with a message: through the host, or a new browser window. */
export async function openWhatsAppLink(
  message: string,
  phone?: string,
  fallback: WhatsAppFallback = 'contact-par-defaut',
): Promise<WhatsAppAnswer> {
  const url = whatsAppUrl(message, phone, fallback);
  const answer = {
    ok: true as const,
    url,
    message: "WhatsApp s'est ouvert avec votre message : appuyez sur Envoyer dans WhatsApp.",
  };
  if (hasHost()) {
    const opened = await invoke('ouvrir_url_externe', { url });
    if (opened.ok) return { ...answer, ouvert: 'hote' };
    window.open(url, '_blank', 'noopener,noreferrer');
    return { ...answer, ouvert: 'navigateur', erreurHote: opened.message };
  }
  window.open(url, '_blank', 'noopener,noreferrer');
  return { ...answer, ouvert: 'navigateur' };
}
