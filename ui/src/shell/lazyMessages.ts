import { hasHost } from '../platform/host';

/** Where the page's files come from: the program on this computer, or another device. */
export type FileSource = 'programme' | 'reseau';

/**
 * The desktop program serves its files itself (through its bridge or on a loopback address);
 * a phone or a tablet reads them from the main device over the Wi-Fi.
 */
export function fileSource(withHost: boolean, hostname: string): FileSource {
  if (withHost) return 'programme';
  const name = hostname.toLowerCase();
  const loopback =
    name === 'localhost' ||
    name.endsWith('.localhost') ||
    name === '[::1]' ||
    name === '::1' ||
    /^127\.\d{1,3}\.\d{1,3}\.\d{1,3}$/.test(name);
  return loopback ? 'programme' : 'reseau';
}

export const WAITING_TEXT = 'Chargement…';
export const RETRY_LABEL = 'Réessayer';

/** Where a part loaded on first use is shown: in the place of a screen, or over it. */
export type LazyPlace = 'ecran' | 'fenetre';

export function loadFailedTitle(place: LazyPlace): string {
  return place === 'ecran'
    ? "Cet écran n'a pas pu être chargé."
    : "Cette fenêtre n'a pas pu être chargée.";
}

/** What the person can do about a part of the program that did not load. */
export function loadFailureAdvice(source: FileSource): string {
  return source === 'reseau'
    ? "La connexion avec l'appareil maître semble coupée\u00A0: vérifiez que cet appareil est toujours sur le même Wi-Fi que lui, puis réessayez."
    : "Les fichiers du programme n'ont pas pu être lus. Réessayez\u00A0; si l'erreur revient, redémarrez le programme.";
}

/**
 * A part of the program being fetched; when it cannot be, the failure carries the advice of
 * `loadFailureAdvice` for this page, in place of the browser's own (English) words.
 */
export function fetchedPart<T>(loading: Promise<T>): Promise<T> {
  return loading.catch(() => {
    throw new Error(loadFailureAdvice(pageFileSource()));
  });
}

/** Where this page's own files come from. */
export function pageFileSource(): FileSource {
  const hostname = typeof window === 'undefined' ? 'localhost' : window.location.hostname;
  return fileSource(hasHost(), hostname);
}
