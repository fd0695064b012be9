import { saveFileThroughHost } from '../documents/share';
import { base64FromBytes } from '../platform/base64';
import type { ModuleDefinition } from '../modules/types';
import { CSV_TYPE_MIME, csvExportMessage, csvExportText, csvFileName } from '../engine/csvExport';

/** A text as the Base64 of its UTF-8 bytes, as files are handed to the host. */
export const utf8Base64 = (text: string) => base64FromBytes(new TextEncoder().encode(text));

/** Exports the listed records as a CSV file; answers whether it worked and its message. */
export async function exportCsv(
  module: ModuleDefinition,
  records: readonly Record<string, unknown>[],
): Promise<{ ok: boolean; message: string }> {
  const text = csvExportText(module, records);
  const saved = await saveFileThroughHost(
    csvFileName(module.id),
    CSV_TYPE_MIME,
    utf8Base64(text),
    false,
  );
  return { ok: saved.ok, message: csvExportMessage(records.length, saved) };
}
