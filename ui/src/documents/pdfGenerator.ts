import { loadOnce } from '../platform/loadOnce';
import { fetchedPart } from '../shell/lazyMessages';
import type { Content } from './pdfLayout';
import type { Orientation } from './types';

/** What the PDF generator needs of a page description; documents and titles both give it. */
export interface GeneratorPage {
  pageSize: 'A4';
  pageOrientation: Orientation;
  pageMargins: [number, number, number, number];
  defaultStyle: Content;
  content: Content[];
  footer?: (currentPage: number, pageCount: number) => Content;
  info: { title: string };
}

/** The part of the PDF generator this program uses. */
export interface PdfGenerator {
  createPdf(description: GeneratorPage): { getBase64(): Promise<string> };
  addVirtualFileSystem(files: Record<string, string>): void;
  setUrlAccessPolicy(allow: (url: string) => boolean): void;
}

async function load(): Promise<PdfGenerator> {
  const [generator, fonts] = await fetchedPart(
    Promise.all([import('pdfmake/build/pdfmake'), import('pdfmake/build/vfs_fonts')]),
  );
  const pdfMake = generator.default;
  pdfMake.addVirtualFileSystem(fonts.default);
  // Documents carry their images as data URLs: the generator never fetches anything.
  pdfMake.setUrlAccessPolicy(() => false);
  return pdfMake;
}

const pdfGenerator = loadOnce(load);

/**
 * The PDF generator and its Roboto faces, loaded on first use and kept afterwards. Calls
 * made while it loads share the same loading; a failed loading is tried again next time.
 */
export function loadPdfGenerator(): Promise<PdfGenerator> {
  return pdfGenerator.start();
}

/** The PDF of a page description drawn as it is, as Base64 text; throws when it fails. */
export async function renderPageBase64(page: GeneratorPage): Promise<string> {
  const generator = await loadPdfGenerator();
  return generator.createPdf(page).getBase64();
}
