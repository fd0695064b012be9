// What the documents harness gives browser tests on the page (see harness/documents-harness.ts).

export type Row = Record<string, unknown>;
export type Description = {
  titre?: string;
  orientation?: string;
  entetes: string[];
  lignes: string[][];
  pairesFiche?: { libelle: string; valeur: string }[];
};
export interface DocumentsHarness {
  sheet(moduleId: string, record: Row, orientation: string, settings?: Row): Description;
  list(moduleId: string, records: Row[], orientation: string): Description;
  blank(moduleId: string, orientation: string): Description;
  synthesis(orientation: string, tables?: Record<string, Row[]>): Description;
  pdf(description: Description): Promise<string>;
  html(description: Description): string;
  savePdf(description: Description, name: string, openAfter?: boolean): Promise<Row>;
  printDocument(description: Description): { ok: boolean; message: string };
  mountListViewer(moduleId: string, records: Row[]): () => void;
  mountSheetViewer(moduleId: string, record: Row): () => void;
  openSynthesis(): () => void;
}
declare global {
  interface Window {
    orvaneDocuments: DocumentsHarness;
  }
}
