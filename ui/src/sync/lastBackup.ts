import { isPlainObject } from './chosenFile';

/** The `meta` entry naming the last backup file written successfully. */
export const LAST_BACKUP_KEY = 'derniere_sauvegarde_chiffree';

/** After this long without a backup the dashboard asks for one: 7 days. */
export const BACKUP_REMINDER_MS = 7 * 24 * 60 * 60 * 1000;

export interface LastBackup {
  /** ISO instant of the export. */
  exporte_le: string;
  nom_fichier: string;
  /** The folder the file went to, as the host named it (or the browser's downloads). */
  dossier: string;
}

/** The stored entry, or null when missing or malformed. */
export function readLastBackup(value: unknown): LastBackup | null {
  if (!isPlainObject(value)) return null;
  const { exporte_le, nom_fichier, dossier } = value;
  if (typeof exporte_le !== 'string' || Number.isNaN(Date.parse(exporte_le))) return null;
  return {
    exporte_le,
    nom_fichier: typeof nom_fichier === 'string' ? nom_fichier : '',
    dossier: typeof dossier === 'string' ? dossier : '',
  };
}

/** True when there is no backup, or the last one is more than 7 days old (or in the future). */
export function backupReminderDue(last: LastBackup | null, nowMs: number): boolean {
  if (!last) return true;
  const age = nowMs - Date.parse(last.exporte_le);
  return age > BACKUP_REMINDER_MS || age < -BACKUP_REMINDER_MS;
}

export const BROWSER_DOWNLOADS = 'Téléchargements du navigateur';

/**
 * The file name and folder of a saved file's path ("/home/x/Documents/App/f.json" or
 * "C:\\Users\\x\\Documents\\App\\f.json"); a bare name went to the browser's downloads.
 */
export function splitSavedPath(path: string, fileName: string): { nom: string; dossier: string } {
  const cut = Math.max(path.lastIndexOf('/'), path.lastIndexOf('\\'));
  if (cut < 0) return { nom: path || fileName, dossier: BROWSER_DOWNLOADS };
  return { nom: path.slice(cut + 1) || fileName, dossier: path.slice(0, cut) };
}

/** "14/12/2026 à 08:05", local time. */
export function localDateTime(iso: string): string {
  const d = new Date(iso);
  const p = (n: number) => String(n).padStart(2, '0');
  return `${p(d.getDate())}/${p(d.getMonth() + 1)}/${d.getFullYear()} à ${p(d.getHours())}:${p(d.getMinutes())}`;
}
