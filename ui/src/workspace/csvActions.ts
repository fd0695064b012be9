import { saveFileThroughHost } from '../documents/share';
import { base64FromBytes } from '../platform/base64';
import type { ModuleDefinition } from '../modules/types';
import { CSV_TYPE_MIME, csvExportMessage, csvExportText, csvFileName } from '../engine/csvExport';
import { csvTextFromBytes, importCsv } from '../engine/csvImport';
import type { WriteChannel } from './writes';

/** Exports the listed records as a CSV file; answers the message for the information bar. */
export async function exportCsv(
  module: ModuleDefinition,
  records: readonly Record<string, unknown>[],
): Promise<string> {
  const text = csvExportText(module, records);
  const saved = await saveFileThroughHost(
    csvFileName(module.id),
    CSV_TYPE_MIME,
    base64FromBytes(new TextEncoder().encode(text)),
    false,
  );
  return csvExportMessage(records.length, saved);
}

/** Imports a chosen CSV file as new records through the workspace's save. */
export async function importCsvFile(
  module: ModuleDefinition,
  file: Blob,
  canWrite: boolean,
  channel: WriteChannel | null,
): Promise<string> {
  const bytes = new Uint8Array(await file.arrayBuffer());
  const decoded = csvTextFromBytes(bytes);
  if (!decoded.ok) return decoded.message;
  const result = await importCsv(module, decoded.texte, canWrite, async (record) =>
    channel ? channel.save(module.table, { ...record, est_exemple: false }) : { ok: false },
  );
  return result.message;
}
