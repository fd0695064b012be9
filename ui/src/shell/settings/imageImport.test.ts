import { describe, expect, it, vi } from 'vitest';
import type { ImageDecoder } from '../../platform/imageDecoding';
import {
  IMAGE_TOO_LARGE,
  IMAGE_UNREADABLE,
  MAX_IMAGE_BYTES,
  NOT_AN_IMAGE,
  WEBP_MAX_SIDE,
  importImage,
} from './imageImport';

const PNG_HEAD = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a];
const WEBP_HEAD = [...'RIFF']
  .map((c) => c.charCodeAt(0))
  .concat(
    [8, 0, 0, 0],
    [...'WEBP'].map((c) => c.charCodeAt(0)),
  );

function file(head: number[], size = head.length, type = 'image/png'): Blob {
  const data = new Uint8Array(size);
  data.set(head.slice(0, size));
  return new Blob([data], { type });
}

function decoder(opts: { fails?: boolean } = {}): ImageDecoder & {
  toPng: ReturnType<typeof vi.fn>;
  check: ReturnType<typeof vi.fn>;
} {
  return {
    check: vi.fn(async () => {
      if (opts.fails) throw new Error('corrompu');
    }),
    toPng: vi.fn(async () => {
      if (opts.fails) throw new Error('corrompu');
      return 'data:image/png;base64,iVBORw0KGgo=';
    }),
  };
}

describe('importImage', () => {
  it('keeps a PNG as it is, in a data URL named by its bytes, not by its announced type', async () => {
    const d = decoder();
    const result = await importImage(file(PNG_HEAD, 8, 'image/jpeg'), d);
    expect(result).toEqual({ ok: true, dataUrl: 'data:image/png;base64,iVBORw0KGgo=' });
    expect(d.check).toHaveBeenCalledOnce();
    expect(d.toPng).not.toHaveBeenCalled();
  });

  it('redraws a WebP image as PNG before it can reach a document', async () => {
    const d = decoder();
    const result = await importImage(file(WEBP_HEAD, 40, 'image/webp'), d);
    expect(result).toEqual({ ok: true, dataUrl: 'data:image/png;base64,iVBORw0KGgo=' });
    expect(d.toPng).toHaveBeenCalledWith(expect.any(Blob), WEBP_MAX_SIDE);
  });

  it('accepts 2 MB exactly and refuses one byte more before reading anything', async () => {
    const d = decoder();
    expect((await importImage(file(PNG_HEAD, MAX_IMAGE_BYTES), d)).ok).toBe(true);
    const big = await importImage(file(PNG_HEAD, MAX_IMAGE_BYTES + 1), d);
    expect(big).toEqual({ ok: false, message: IMAGE_TOO_LARGE });
    expect(d.check).toHaveBeenCalledOnce();
  });

  it.each([
    ['a text file', new Blob(['Bonjour'], { type: 'text/plain' })],
    [
      'an SVG drawing',
      new Blob(['<svg xmlns="http://www.w3.org/2000/svg"/>'], { type: 'image/svg+xml' }),
    ],
    ['an empty file', new Blob([], { type: 'image/png' })],
  ])('refuses %s as not an image', async (_name, blob) => {
    expect(await importImage(blob, decoder())).toEqual({ ok: false, message: NOT_AN_IMAGE });
  });

  it.each([
    ['PNG', PNG_HEAD],
    ['WebP', WEBP_HEAD],
  ])('answers the unreadable message for a damaged %s', async (_name, head) => {
    expect(await importImage(file(head, 40), decoder({ fails: true }))).toEqual({
      ok: false,
      message: IMAGE_UNREADABLE,
    });
  });
});
