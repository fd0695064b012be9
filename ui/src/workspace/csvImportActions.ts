// What a CSV import needs, fetched the first time a file is chosen for import.
import { saveFileThroughHost } from '../documents/share';
import { CSV_TYPE_MIME } from '../engine/csvExport';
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
import type { ModuleDefinition } from '../modules/types';
import { utf8Base64 } from './csvActions';

export { csvImportMessage, importAccepted } from '../engine/csvImport';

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
