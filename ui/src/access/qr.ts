/**
 * A small QR code encoder (ISO/IEC 18004, Model 2) for invitation links, working offline:
 * byte mode, error-correction level L, versions 1 to 8, mask pattern 0. The symbol is drawn as
 * an SVG image in a data URL.
 */

// GF(256) with the primitive polynomial x^8 + x^4 + x^3 + x^2 + 1 and generator 2. The
// exponent table is doubled so that a sum of two logarithms indexes it without reduction.
const EXP = new Uint8Array(512);
const LOG = new Uint8Array(256);
{
  let x = 1;
  for (let i = 0; i < 255; i += 1) {
    EXP[i] = x;
    LOG[x] = i;
    x <<= 1;
    if (x & 0x100) x ^= 285;
  }
  for (let i = 255; i < 512; i += 1) EXP[i] = EXP[i - 255];
}

function gfMultiply(a: number, b: number): number {
  return a === 0 || b === 0 ? 0 : EXP[LOG[a] + LOG[b]];
}

interface Version {
  numero: number;
  taille: number;
  codewordsDonnees: number;
  codewordsCorrectionParBloc: number;
  blocs: number;
  centresAlignement: readonly number[];
}

function levelL(
  numero: number,
  taille: number,
  codewordsDonnees: number,
  codewordsCorrectionParBloc: number,
  blocs: number,
  centresAlignement: readonly number[],
): Version {
  return { numero, taille, codewordsDonnees, codewordsCorrectionParBloc, blocs, centresAlignement };
}

/** Level L of versions 1 to 8; with two blocks the data codewords split in two equal halves. */
const VERSIONS: readonly Version[] = [
  levelL(1, 21, 19, 7, 1, []),
  levelL(2, 25, 34, 10, 1, [6, 18]),
  levelL(3, 29, 55, 15, 1, [6, 22]),
  levelL(4, 33, 80, 20, 1, [6, 26]),
  levelL(5, 37, 108, 26, 1, [6, 30]),
  levelL(6, 41, 136, 18, 2, [6, 34]),
  levelL(7, 45, 156, 20, 2, [6, 22, 38]),
  levelL(8, 49, 194, 24, 2, [6, 24, 42]),
];

/** Format word for level L with mask pattern 0, BCH bits and mask included. */
const FORMAT_L_MASK0 = 30660;
/** Version words of versions 7 and 8 (18 bits each). */
const VERSION_WORDS: Readonly<Record<number, number>> = { 7: 31892, 8: 34236 };

const LARGEST = VERSIONS[VERSIONS.length - 1];
/** Bytes that version 8 holds: its data codewords less the mode and count (2 codewords). */
export const QR_MAX_OCTETS = LARGEST.codewordsDonnees - 2;

/**
 * The text's UTF-8 bytes, cut to what version 8 holds. The cut falls back to the start of a
 * character so that the symbol never ends with half of one.
 */
export function qrPayload(text: string): Uint8Array {
  const bytes = new TextEncoder().encode(text);
  if (bytes.length <= QR_MAX_OCTETS) return bytes;
  let end = QR_MAX_OCTETS;
  while (end > 0 && (bytes[end] & 0xc0) === 0x80) end -= 1;
  return bytes.slice(0, end);
}

/** The smallest version whose data codewords hold the bytes plus mode, count and terminator. */
export function qrVersionFor(byteCount: number): number {
  return (VERSIONS.find((v) => v.codewordsDonnees >= byteCount + 2) ?? LARGEST).numero;
}

function dataCodewords(bytes: Uint8Array, capacity: number): number[] {
  const bits: number[] = [];
  const put = (value: number, length: number) => {
    for (let i = length - 1; i >= 0; i -= 1) bits.push((value >>> i) & 1);
  };
  put(0b0100, 4);
  put(bytes.length, 8);
  for (const byte of bytes) put(byte, 8);
  const capacityBits = capacity * 8;
  put(0, Math.min(4, capacityBits - bits.length));
  while (bits.length % 8 !== 0) bits.push(0);
  const codewords: number[] = [];
  for (let i = 0; i < bits.length; i += 8) {
    codewords.push(bits.slice(i, i + 8).reduce((acc, bit) => (acc << 1) | bit, 0));
  }
  for (let pad = 236; codewords.length < capacity; pad = pad === 236 ? 17 : 236) {
    codewords.push(pad);
  }
  return codewords;
}

/** ∏ (x − α^i) for i = 0 … degree − 1, coefficients from the highest degree down. */
function generatorPolynomial(degree: number): number[] {
  let poly = [1];
  for (let i = 0; i < degree; i += 1) {
    const next = new Array<number>(poly.length + 1).fill(0);
    for (let j = 0; j < poly.length; j += 1) {
      next[j] ^= poly[j];
      next[j + 1] ^= gfMultiply(poly[j], EXP[i]);
    }
    poly = next;
  }
  return poly;
}

/** Remainder of block · x^degree divided by the generator polynomial. */
export function reedSolomonRemainder(block: readonly number[], degree: number): number[] {
  const generator = generatorPolynomial(degree);
  const remainder = new Array<number>(degree).fill(0);
  for (const codeword of block) {
    const factor = codeword ^ remainder[0];
    remainder.shift();
    remainder.push(0);
    for (let j = 0; j < degree; j += 1) remainder[j] ^= gfMultiply(generator[j + 1], factor);
  }
  return remainder;
}

/** Data and correction codewords of every block, interleaved. */
function finalSequence(data: number[], version: Version): number[] {
  const blockLength = data.length / version.blocs;
  const blocks = Array.from({ length: version.blocs }, (_, b) =>
    data.slice(b * blockLength, (b + 1) * blockLength),
  );
  const corrections = blocks.map((block) =>
    reedSolomonRemainder(block, version.codewordsCorrectionParBloc),
  );
  const sequence: number[] = [];
  for (let i = 0; i < blockLength; i += 1) for (const block of blocks) sequence.push(block[i]);
  for (let i = 0; i < version.codewordsCorrectionParBloc; i += 1) {
    for (const correction of corrections) sequence.push(correction[i]);
  }
  return sequence;
}

class Matrix {
  readonly dark: boolean[][];
  readonly reserved: boolean[][];

  constructor(readonly size: number) {
    this.dark = Array.from({ length: size }, () => new Array<boolean>(size).fill(false));
    this.reserved = Array.from({ length: size }, () => new Array<boolean>(size).fill(false));
  }

  setFunction(row: number, column: number, dark: boolean): void {
    if (row < 0 || column < 0 || row >= this.size || column >= this.size) return;
    this.dark[row][column] = dark;
    this.reserved[row][column] = true;
  }
}

function drawFinder(m: Matrix, top: number, left: number): void {
  for (let dy = -1; dy <= 7; dy += 1) {
    for (let dx = -1; dx <= 7; dx += 1) {
      const inPattern = dy >= 0 && dy <= 6 && dx >= 0 && dx <= 6;
      const ring = dy === 0 || dy === 6 || dx === 0 || dx === 6;
      const centre = dy >= 2 && dy <= 4 && dx >= 2 && dx <= 4;
      m.setFunction(top + dy, left + dx, inPattern && (ring || centre));
    }
  }
}

function drawFunctionPatterns(m: Matrix, version: Version): void {
  const n = m.size;
  drawFinder(m, 0, 0);
  drawFinder(m, 0, n - 7);
  drawFinder(m, n - 7, 0);
  for (let i = 8; i <= n - 9; i += 1) {
    m.setFunction(6, i, i % 2 === 0);
    m.setFunction(i, 6, i % 2 === 0);
  }
  const centres = version.centresAlignement;
  for (const row of centres) {
    for (const column of centres) {
      const onFinder =
        (row === 6 && column === 6) ||
        (row === 6 && column === n - 7) ||
        (row === n - 7 && column === 6);
      if (onFinder) continue;
      for (let dy = -2; dy <= 2; dy += 1) {
        for (let dx = -2; dx <= 2; dx += 1) {
          m.setFunction(row + dy, column + dx, Math.max(Math.abs(dy), Math.abs(dx)) !== 1);
        }
      }
    }
  }
  m.setFunction(n - 8, 8, true);
  // Format areas are reserved now and written once the data is in place.
  for (let i = 0; i <= 8; i += 1) {
    if (i === 6) continue;
    m.reserved[8][i] = true;
    m.reserved[i][8] = true;
  }
  for (let i = n - 8; i < n; i += 1) {
    m.reserved[8][i] = true;
    m.reserved[i][8] = true;
  }
  const versionWord = VERSION_WORDS[version.numero];
  if (versionWord !== undefined) {
    for (let i = 0; i < 18; i += 1) {
      const bit = ((versionWord >>> i) & 1) === 1;
      const a = Math.floor(i / 3);
      const b = n - 11 + (i % 3);
      m.setFunction(a, b, bit);
      m.setFunction(b, a, bit);
    }
  }
}

/** Codeword bits in the zigzag order, then mask pattern 0 on data modules. */
function placeData(m: Matrix, codewords: readonly number[]): void {
  const n = m.size;
  const totalBits = codewords.length * 8;
  let bitIndex = 0;
  for (let right = n - 1; right >= 1; right -= 2) {
    if (right === 6) right = 5;
    const upward = ((right + 1) & 2) === 0;
    for (let step = 0; step < n; step += 1) {
      const row = upward ? n - 1 - step : step;
      for (let j = 0; j < 2; j += 1) {
        const column = right - j;
        if (m.reserved[row][column]) continue;
        let dark = false;
        if (bitIndex < totalBits) {
          dark = ((codewords[bitIndex >>> 3] >>> (7 - (bitIndex & 7))) & 1) === 1;
        }
        bitIndex += 1;
        m.dark[row][column] = (row + column) % 2 === 0 ? !dark : dark;
      }
    }
  }
}

function drawFormatBits(m: Matrix): void {
  const n = m.size;
  const bit = (i: number) => ((FORMAT_L_MASK0 >>> i) & 1) === 1;
  for (let i = 0; i <= 5; i += 1) m.setFunction(i, 8, bit(i));
  m.setFunction(7, 8, bit(6));
  m.setFunction(8, 8, bit(7));
  for (let i = 8; i <= 14; i += 1) m.setFunction(n - 15 + i, 8, bit(i));
  for (let i = 0; i <= 7; i += 1) m.setFunction(8, n - 1 - i, bit(i));
  m.setFunction(8, 7, bit(8));
  for (let i = 9; i <= 14; i += 1) m.setFunction(8, 14 - i, bit(i));
}

/** The symbol of a text: its module grid, `true` for dark, row by row. */
export function qrMatrix(text: string): boolean[][] {
  const bytes = qrPayload(text);
  const chosen = VERSIONS[qrVersionFor(bytes.length) - 1];
  const matrix = new Matrix(chosen.taille);
  drawFunctionPatterns(matrix, chosen);
  placeData(matrix, finalSequence(dataCodewords(bytes, chosen.codewordsDonnees), chosen));
  drawFormatBits(matrix);
  return matrix.dark;
}

const QUIET_ZONE = 4;
const DEFAULT_PIXELS = 220;

/** The SVG document of the symbol, with a 4-module quiet zone, `pixels` wide and high. */
export function qrSvg(text: string, pixels: number = DEFAULT_PIXELS): string {
  const modules = qrMatrix(text);
  const side = modules.length + 2 * QUIET_ZONE;
  const size = Number.isFinite(pixels) && pixels > 0 ? pixels : DEFAULT_PIXELS;
  let path = '';
  modules.forEach((row, r) =>
    row.forEach((dark, c) => {
      if (dark) path += `M${c + QUIET_ZONE},${r + QUIET_ZONE}h1v1h-1z`;
    }),
  );
  return (
    `<svg xmlns="http://www.w3.org/2000/svg" width="${size}" height="${size}" ` +
    `viewBox="0 0 ${side} ${side}" shape-rendering="crispEdges">` +
    `<rect width="${side}" height="${side}" fill="#FFFFFF"/>` +
    `<path d="${path}" fill="#111318"/></svg>`
  );
}

/** The symbol as an image address for an `<img>` element. */
export function qrSvgDataUrl(text: string, pixels: number = DEFAULT_PIXELS): string {
  return `data:image/svg+xml;charset=utf-8,${encodeURIComponent(qrSvg(text, pixels))}`;
}
