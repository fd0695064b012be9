import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, describe, expect, it } from 'vitest';
import { qrMatrix, qrPayload, qrSvg, qrSvgDataUrl, reedSolomonRemainder } from './qr';

const workDir = mkdtempSync(join(tmpdir(), 'orvane-qr-'));
afterAll(() => rmSync(workDir, { recursive: true, force: true }));

/** Renders the SVG with rsvg-convert and reads it back with zbarimg, an ordinary QR reader. */
function decodeWithReader(svg: string, name: string): string {
  const svgPath = join(workDir, `${name}.svg`);
  const pngPath = join(workDir, `${name}.png`);
  writeFileSync(svgPath, svg);
  execFileSync('rsvg-convert', ['--background-color=white', '-o', pngPath, svgPath], {
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  const out = execFileSync('zbarimg', ['--quiet', '--raw', pngPath], {
    encoding: 'utf8',
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  return out.replace(/\n$/, '');
}

function viewBoxSide(svg: string): number {
  const match = /viewBox="0 0 (\d+) (\d+)"/.exec(svg);
  if (!match || match[1] !== match[2]) throw new Error(`viewBox inattendue : ${svg.slice(0, 200)}`);
  return Number(match[1]);
}

const ascii = (length: number) =>
  Array.from({ length }, (_, i) => 'abcdefghijklmnopqrstuvwxyz0123456789'[i % 36]).join('');

const invitation = 'http://192.168.1.23:47820/?rejoindre=K7Q2-9XRB-4MZD&appareil=SNC-3F9A0C1E';

describe('version choice', () => {
  it.each([
    [ascii(1), 1],
    [ascii(17), 1],
    [ascii(18), 2],
    [ascii(32), 2],
    [ascii(33), 3],
    [ascii(53), 3],
    [ascii(54), 4],
    [ascii(78), 4],
    [invitation, 4],
    [ascii(79), 5],
    [ascii(106), 5],
    [ascii(107), 6],
    [ascii(134), 6],
    [ascii(135), 7],
    [ascii(154), 7],
    [ascii(155), 8],
    [ascii(192), 8],
    [ascii(300), 8],
    ['', 1],
    ['é'.repeat(8) + 'a', 1],
    ['é'.repeat(9), 2],
  ])('%j gives version %i', (text, version) => {
    const size = 17 + 4 * version;
    expect(qrMatrix(text)).toHaveLength(size);
    expect(viewBoxSide(qrSvg(text))).toBe(size + 8);
  });

  it('cuts long texts to 192 bytes, never inside a character', () => {
    expect(qrPayload(ascii(300))).toEqual(new TextEncoder().encode(ascii(192)));
    // 191 ASCII bytes then "é" (2 bytes): the character does not fit and is left out whole.
    expect(qrPayload(`${ascii(191)}é`)).toEqual(new TextEncoder().encode(ascii(191)));
    expect(qrPayload(`${ascii(190)}é`)).toHaveLength(192);
  });
});

describe('Reed-Solomon correction codewords', () => {
  it.each([
    [
      'HELLO WORLD, 1-M',
      [32, 91, 11, 120, 209, 114, 220, 77, 67, 64, 236, 17, 236, 17, 236, 17],
      [196, 35, 39, 119, 235, 215, 231, 226, 93, 23],
    ],
    [
      '01234567, 1-M',
      [16, 32, 12, 86, 97, 128, 236, 17, 236, 17, 236, 17, 236, 17, 236, 17],
      [165, 36, 212, 193, 237, 54, 199, 135, 44, 85],
    ],
  ])('%s', (_name, data, expected) => {
    expect(reedSolomonRemainder(data, expected.length)).toEqual(expected);
  });
});

describe('symbol layout', () => {
  it('carries the version words of versions 7 and 8 in both blocks', () => {
    for (const [text, word] of [
      [ascii(154), 31892],
      [ascii(155), 34236],
    ] as const) {
      const m = qrMatrix(text);
      const n = m.length;
      for (let i = 0; i < 18; i += 1) {
        const bit = ((word >>> i) & 1) === 1;
        expect(m[Math.floor(i / 3)][n - 11 + (i % 3)]).toBe(bit);
        expect(m[n - 11 + (i % 3)][Math.floor(i / 3)]).toBe(bit);
      }
    }
  });

  it('draws one unit square per dark module inside a white 4-module margin', () => {
    const svg = qrSvg(invitation, 200);
    const dark = qrMatrix(invitation).flat().filter(Boolean).length;
    expect(svg).toMatch(/^<svg xmlns="http:\/\/www\.w3\.org\/2000\/svg" width="200" height="200"/);
    expect(svg).toContain('<rect width="41" height="41" fill="#FFFFFF"/>');
    expect(svg).toContain('fill="#111318"');
    expect(svg.match(/h1v1h-1z/g)).toHaveLength(dark);
    // The top-left finder's corner module is the first square, shifted by the margin.
    expect(svg).toContain('<path d="M4,4h1v1h-1zM5,4h1v1h-1z');
  });

  it('wraps the SVG in a URL-encoded data URL', () => {
    const url = qrSvgDataUrl(invitation, 200);
    const prefix = 'data:image/svg+xml;charset=utf-8,';
    expect(url.startsWith(prefix)).toBe(true);
    expect(url.slice(prefix.length)).not.toMatch(/[<>"# ]/);
    expect(decodeURIComponent(url.slice(prefix.length))).toBe(qrSvg(invitation, 200));
    expect(qrSvgDataUrl('x')).toContain(encodeURIComponent('width="220" height="220"'));
  });
});

describe('decoding with an ordinary reader', () => {
  it.each([
    ['invitation link (version 4)', invitation, invitation],
    ['17 bytes (version 1)', ascii(17), ascii(17)],
    ['18 bytes (version 2)', ascii(18), ascii(18)],
    ['version 3', ascii(50), ascii(50)],
    ['version 5', ascii(100), ascii(100)],
    ['version 6 (two blocks)', ascii(130), ascii(130)],
    ['154 bytes (version 7)', ascii(154), ascii(154)],
    ['192 bytes (version 8)', ascii(192), ascii(192)],
    ['300 bytes, first 192 kept', ascii(300), ascii(192)],
    [
      'accented text',
      'Église Évangélique — Cocody, Abidjan',
      'Église Évangélique — Cocody, Abidjan',
    ],
  ])('%s', (name, text, expected) => {
    const version = (qrMatrix(text).length - 17) / 4;
    const side = qrMatrix(text).length + 8;
    // At the size the team screen uses, and at whole pixels per module.
    expect(decodeWithReader(qrSvg(text, 200), `${version}-200`)).toBe(expected);
    expect(decodeWithReader(qrSvg(text, side * 6), `${version}-net`), name).toBe(expected);
  });
});
