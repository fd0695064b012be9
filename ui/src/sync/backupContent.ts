import { moduleTables } from '../modules/catalogue';
import type { StoredRecord } from '../modules/types';
import { identity } from '../platform/identity';
import type { ChurchSettings } from '../shell/churchSettings';
import type { RecordStore } from '../store/recordStore';
import { isPlainObject, isStorableRecord } from './chosenFile';

/**
 * The plain object a backup encrypts: the application, the instant, the settings in use and
 * then every module table whole, in catalogue order.
 */
export interface BackupContent {
  application: string;
  exporte_le: string;
  structure: ChurchSettings;
  [table: string]: unknown;
}

/** Reads every module table whole (sample and training records included) into the content. */
export async function buildBackupContent(
  store: Pick<RecordStore, 'readTable'>,
  settings: ChurchSettings,
  exporteLe: string,
): Promise<{ content: BackupContent; lignes: number }> {
  const content: BackupContent = {
    application: identity.identifiantPaquet,
    exporte_le: exporteLe,
    structure: settings,
  };
  let lignes = 0;
  for (const table of moduleTables) {
    const records: StoredRecord[] = await store.readTable(table);
    content[table] = records;
    lignes += records.length;
  }
  return { content, lignes };
}

/**
 * Whether decrypted content can be restored: each module table it holds as a list must hold
 * records only (objects with a text `id`). A table that is missing or not a list is simply
 * left as it is by the restore.
 */
export function restorableContent(content: unknown): content is Record<string, unknown> {
  if (!isPlainObject(content)) return false;
  for (const table of moduleTables) {
    const list = content[table];
    if (Array.isArray(list) && !list.every(isStorableRecord)) return false;
  }
  return true;
}
