import { saveFileThroughHost } from '../documents/share';
import { base64FromBytes } from '../platform/base64';
import type { ModuleDefinition } from '../modules/types';
import { CSV_TYPE_MIME, csvExportMessage, csvExportText, csvFileName } from '../engine/csvExport';
import {
  csvTextFromBytes,
  previewCsvImport,
  refusedLinesCsv,
  refusedLinesFileName,
  type CsvImportPreview,
  type PreviewReading,
  type ReferenceResolver,
} from '../engine/csvImport';
import { todayText } from '../engine/dates';

const utf8Base64 = (text: string) => base64FromBytes(new TextEncoder().encode(text));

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

/** Reads a chosen CSV file and checks every line; nothing is written. */
export async function previewCsvFile(
  module: ModuleDefinition,
  file: Blob,
  resolve?: ReferenceResolver,
): Promise<PreviewReading> {
  const decoded = csvTextFromBytes(new Uint8Array(await file.arrayBuffer()));
  if (!decoded.ok) return decoded;
  return previewCsvImport(module, decoded.texte, resolve);
}

/** Saves the refused lines of a preview as a CSV file to correct. */
export async function saveRefusedLines(
  module: ModuleDefinition,
  apercu: CsvImportPreview,
): Promise<{ ok: boolean; message: string }> {
  const name = refusedLinesFileName(module.id, todayText());
  const saved = await saveFileThroughHost(
    name,
    CSV_TYPE_MIME,
    utf8Base64(refusedLinesCsv(apercu)),
    false,
  );
  return { ok: saved.ok, message: saved.message };
}
