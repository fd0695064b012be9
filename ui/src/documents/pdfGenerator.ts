import type { PageDescription } from './pageDescription';

/** The part of the PDF generator this program uses. */
export interface PdfGenerator {
  createPdf(description: PageDescription): { getBase64(): Promise<string> };
  addVirtualFileSystem(files: Record<string, string>): void;
  setUrlAccessPolicy(allow: (url: string) => boolean): void;
}

let loading: Promise<PdfGenerator> | null = null;

async function load(): Promise<PdfGenerator> {
  const [generator, fonts] = await Promise.all([
    import('pdfmake/build/pdfmake'),
    import('pdfmake/build/vfs_fonts'),
  ]);
  const pdfMake = generator.default;
  pdfMake.addVirtualFileSystem(fonts.default);
  // Documents carry their images as data URLs: the generator never fetches anything.
  pdfMake.setUrlAccessPolicy(() => false);
  return pdfMake;
}

/**
 * The PDF generator and its Roboto faces, loaded on first use and kept afterwards. Calls
 * made while it loads share the same loading; a failed loading is tried again next time.
 */
export function loadPdfGenerator(): Promise<PdfGenerator> {
  if (loading === null) {
    loading = load().catch((error: unknown) => {
      loading = null;
      throw error;
    });
  }
  return loading;
}
