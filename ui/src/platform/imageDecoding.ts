/**
 * What the page's image decoder does for the program: check that an image decodes, and draw
 * one again as PNG. Kept behind an interface so that the logic using it runs without a page.
 */
export interface ImageDecoder {
  /** Throws when the image cannot be decoded. */
  check(image: Blob): Promise<void>;
  /** The image redrawn as a PNG data URL, its longest side at most `maxSide` pixels. */
  toPng(image: Blob, maxSide: number): Promise<string>;
}

async function decode(image: Blob): Promise<ImageBitmap> {
  if (typeof createImageBitmap !== 'function') throw new Error("décodeur d'images absent");
  return createImageBitmap(image);
}

export const pageImageDecoder: ImageDecoder = {
  async check(image) {
    (await decode(image)).close();
  },
  async toPng(image, maxSide) {
    const bitmap = await decode(image);
    try {
      const scale = Math.min(1, maxSide / Math.max(bitmap.width, bitmap.height, 1));
      const canvas = document.createElement('canvas');
      canvas.width = Math.max(1, Math.round(bitmap.width * scale));
      canvas.height = Math.max(1, Math.round(bitmap.height * scale));
      const context = canvas.getContext('2d');
      if (!context) throw new Error('dessin impossible');
      context.drawImage(bitmap, 0, 0, canvas.width, canvas.height);
      return canvas.toDataURL('image/png');
    } finally {
      bitmap.close();
    }
  },
};
