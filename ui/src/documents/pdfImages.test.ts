import { describe, expect, it, vi } from 'vitest';
import { readChurchSettings } from '../shell/churchSettings';
import { withPdfImages } from './pdfImages';
import type { DocumentDescription } from './types';

const PNG = 'data:image/png;base64,iVBORw0KGgo=';
const WEBP = 'data:image/webp;base64,UklGRiQAAABXRUJQ';

function doc(images: Record<string, string>): DocumentDescription {
  return {
    titre: 'Fiche',
    dateDocument: '01/02/2026',
    structure: { ...readChurchSettings(undefined), ...images, afficherLogo: true },
    entetes: [],
    lignes: [],
    signable: true,
  };
}

describe('withPdfImages', () => {
  it('redraws a WebP image as PNG and leaves PNG and JPEG images alone', async () => {
    const decoder = { check: vi.fn(), toPng: vi.fn(async () => PNG) };
    const jpeg = 'data:image/jpeg;base64,/9j/4AAQ';
    const out = await withPdfImages(doc({ logoDataUrl: WEBP, cachetDataUrl: jpeg }), decoder);
    expect(out.structure.logoDataUrl).toBe(PNG);
    expect(out.structure.cachetDataUrl).toBe(jpeg);
    expect(decoder.toPng).toHaveBeenCalledOnce();
  });

  it('returns the same document when nothing needs redrawing', async () => {
    const d = doc({ logoDataUrl: PNG });
    const decoder = { check: vi.fn(), toPng: vi.fn() };
    expect(await withPdfImages(d, decoder)).toBe(d);
    expect(decoder.toPng).not.toHaveBeenCalled();
  });

  it('leaves a WebP image that cannot be redrawn for the generator to report', async () => {
    const other = 'data:image/webp;base64,UklGRiQAAABXRUJQVlA4';
    const decoder = {
      check: vi.fn(),
      toPng: vi.fn(async () => {
        throw new Error('illisible');
      }),
    };
    const out = await withPdfImages(doc({ signatureDataUrl: other }), decoder);
    expect(out.structure.signatureDataUrl).toBe(other);
  });
});
