/** The largest backup or sync package file read: 50 MB. */
export const MAX_FILE_BYTES = 50 * 1024 * 1024;

export type ReadJson =
  | { ok: true; valeur: unknown; taille: number }
  | { ok: false; raison: 'trop-gros' | 'illisible' | 'pas-json' };

/**
 * Reads a chosen file as UTF-8 JSON: a file over 50 MB is refused before it is read, and a
 * text that does not parse (another kind of file, a truncated copy) is reported as such.
 */
export async function readJsonFile(file: Blob): Promise<ReadJson> {
  if (file.size > MAX_FILE_BYTES) return { ok: false, raison: 'trop-gros' };
  let text: string;
  try {
    text = new TextDecoder('utf-8', { fatal: true }).decode(await file.arrayBuffer());
  } catch {
    return { ok: false, raison: 'illisible' };
  }
  return readJsonText(text, file.size);
}

/** Parses JSON text (a leading byte-order mark is tolerated). */
export function readJsonText(text: string, taille = text.length): ReadJson {
  try {
    return { ok: true, valeur: JSON.parse(text.replace(/^\uFEFF/, '')), taille };
  } catch {
    return { ok: false, raison: 'pas-json' };
  }
}

export const isPlainObject = (value: unknown): value is Record<string, unknown> =>
  value !== null && typeof value === 'object' && !Array.isArray(value);

/** A record that can be written: an object with a non-empty text `id`. */
export const isStorableRecord = (value: unknown): boolean =>
  isPlainObject(value) && typeof value.id === 'string' && value.id !== '';

/** Whether a value looks like a backup envelope (its encrypted bytes are there). */
export const looksLikeBackup = (value: unknown): boolean =>
  isPlainObject(value) && 'donnees' in value && 'sel' in value;

/** Whether a value looks like a sync package. */
export const looksLikeSyncPackage = (value: unknown): boolean =>
  isPlainObject(value) && ('version_format' in value || 'tables' in value);
