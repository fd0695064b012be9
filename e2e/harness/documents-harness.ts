// Test harness: exposes the document builders, the PDF export, printing and the viewer to
// browser tests on the page's own origin.

import { catalogue, moduleById } from '../../ui/src/modules/catalogue';
import { buildBlankForm } from '../../ui/src/documents/blankForm';
import { moduleTitles, shellDocuments } from '../../ui/src/documents/documentNames';
import { renderPdfBase64, savePdf } from '../../ui/src/documents/pdfExport';
import { loadPdfGenerator } from '../../ui/src/documents/pdfGenerator';
import type { PageDescription } from '../../ui/src/documents/pageDescription';
import { printDocument } from '../../ui/src/documents/printDocument';
import { renderDocumentHtml } from '../../ui/src/documents/documentHtml';
import { buildRecordList } from '../../ui/src/documents/recordList';
import { buildRecordSheet } from '../../ui/src/documents/recordSheet';
import { openShellDocument } from '../../ui/src/documents/openShellDocument';
import { buildSynthesisReport } from '../../ui/src/documents/shellReports';
import { defaultTablePrefs } from '../../ui/src/documents/tableAlignmentPrefs';
import type { DocumentDescription, Orientation } from '../../ui/src/documents/types';
import { readChurchSettings, type ChurchSettings } from '../../ui/src/shell/churchSettings';

type Row = Record<string, unknown>;

function module(id: string) {
  const found = moduleById(id);
  if (!found) throw new Error(`module inconnu : ${id}`);
  return found;
}

function settings(change: Partial<ChurchSettings> = {}) {
  return readChurchSettings({
    nomOrganisme: 'Église Béthel de Moungali',
    ...change,
  });
}

function sheet(moduleId: string, record: Row, orientation: Orientation, change = {}) {
  const m = module(moduleId);
  return buildRecordSheet({
    module: m,
    structure: settings(change),
    record,
    titre: moduleTitles.fiche(m),
    orientation,
  });
}

function list(moduleId: string, records: Row[], orientation: Orientation) {
  const m = module(moduleId);
  return buildRecordList({
    module: m,
    structure: settings(),
    records,
    titre: moduleTitles.liste(m),
    orientation,
    prefs: defaultTablePrefs(),
  });
}

function blank(moduleId: string, orientation: Orientation) {
  const m = module(moduleId);
  return buildBlankForm({
    module: m,
    structure: settings(),
    titre: moduleTitles.vierge(m),
    orientation,
  });
}

async function pdf(description: DocumentDescription) {
  return (await renderPdfBase64(description)).base64;
}

/** Shows a list in the shell documents' viewer above the page. */
function mountListViewer(moduleId: string, records: Row[]) {
  return openShellDocument({
    build: (orientation: Orientation) => list(moduleId, records, orientation),
    base: 'Liste-essai',
    startOrientation: 'portrait',
  });
}

/** Shows one record's sheet in the shell documents' viewer above the page. */
function mountSheetViewer(moduleId: string, record: Row) {
  return openShellDocument({
    build: (orientation: Orientation) => sheet(moduleId, record, orientation),
    base: 'Fiche-essai',
    startOrientation: 'portrait',
  });
}

function openSynthesis() {
  return openShellDocument({
    build: (orientation: Orientation) => synthesis(orientation),
    base: shellDocuments.synthese.base,
    startOrientation: 'portrait',
  });
}

/** Reference for benchmarks: the same cells as a bare table, no styling, no page footer. */
async function bareTablePdf(description: DocumentDescription) {
  const generator = await loadPdfGenerator();
  const page = {
    pageSize: 'A4',
    pageOrientation: description.orientation ?? 'portrait',
    content: [{ table: { headerRows: 1, body: [description.entetes, ...description.lignes] } }],
  } as unknown as PageDescription;
  return generator.createPdf(page).getBase64();
}

function synthesis(orientation: Orientation, tables: Record<string, Row[]> = {}) {
  return buildSynthesisReport({
    structure: settings(),
    modules: catalogue,
    tables,
    appareil: 'SNC-0A1B2C3D',
    secondaire: false,
    orientation,
  });
}

Object.assign(window, {
  orvaneDocuments: {
    sheet,
    list,
    blank,
    synthesis,
    pdf,
    html: renderDocumentHtml,
    bareTablePdf,
    savePdf,
    printDocument,
    mountListViewer,
    mountSheetViewer,
    openSynthesis,
    synthesisBase: shellDocuments.synthese.base,
  },
});
