import type { ModuleDefinition } from '../modules/types';
import { nowMs } from '../platform/clock';
import type { ChurchSettings } from '../shell/churchSettings';
import { buildBlankForm } from './blankForm';
import { blankFormFileName, moduleFileName, moduleTitles } from './documentNames';
import { errorText, printErrorMessage, printMessage, saveMessage, savePdf } from './pdfExport';
import { printDocument } from './printDocument';
import { buildRecordList } from './recordList';
import { buildRecordSheet } from './recordSheet';
import type { TablePrefs } from './tableAlignmentPrefs';
import type { DocumentDescription, DocumentType, Orientation } from './types';

type Row = Readonly<Record<string, unknown>>;

/** A document asked for by the module workspace. */
export interface ModuleDocumentRequest {
  module: ModuleDefinition;
  structure: ChurchSettings;
  type: DocumentType;
  /** The records it covers (none for a blank form). */
  records: readonly Row[];
  titre: string;
  orientation: Orientation;
  prefs: TablePrefs;
}

/** The description of a workspace document; a sheet of several records is a list. */
export function buildModuleDocument(request: ModuleDocumentRequest): DocumentDescription {
  const { module, structure, records, titre, orientation, prefs } = request;
  if (request.type === 'vierge') return buildBlankForm({ module, structure, titre, orientation });
  if (request.type === 'fiche' && records.length === 1) {
    return buildRecordSheet({ module, structure, record: records[0], titre, orientation });
  }
  return buildRecordList({ module, structure, records, titre, orientation, prefs });
}

/** The default title of each kind of request ("<nom> — Sélection (<n>)" for a selection). */
export { moduleTitles };

/** The file name a workspace document is saved under, stamped with the current time. */
export function moduleDocumentFileName(
  module: ModuleDefinition,
  type: DocumentType,
  orientation: Orientation,
  ms: number = nowMs(),
): string {
  return type === 'vierge'
    ? blankFormFileName(module, orientation, ms)
    : moduleFileName(module, orientation, ms);
}

/** Saves a document as PDF and answers the message for the status line. */
export async function saveDocumentMessage(
  description: DocumentDescription,
  fileName: string,
  openAfter: boolean,
): Promise<string> {
  const orientation = description.orientation ?? 'portrait';
  try {
    return saveMessage(await savePdf(description, fileName, openAfter), orientation);
  } catch (error) {
    return `Erreur export PDF : ${errorText(error)}`;
  }
}

/** Prints a document and answers the message for the status line. */
export function printDocumentMessage(description: DocumentDescription): string {
  const orientation = description.orientation ?? 'portrait';
  try {
    return printMessage(printDocument(description), orientation);
  } catch (error) {
    return printErrorMessage(error);
  }
}
