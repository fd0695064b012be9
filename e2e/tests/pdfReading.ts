import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

// PDFs written to a temporary folder and read back with poppler (pdfinfo, pdftotext).

/** A temporary folder for one test file's PDFs; `remove` deletes it. */
export function pdfFolder() {
  const folder = mkdtempSync(join(tmpdir(), 'orvane-pdf-'));
  let counter = 0;
  return {
    write(content: string | Buffer): string {
      const path = join(folder, `document-${++counter}.pdf`);
      writeFileSync(path, typeof content === 'string' ? Buffer.from(content, 'base64') : content);
      return path;
    },
    path: (name: string) => join(folder, name),
    remove: () => rmSync(folder, { recursive: true, force: true }),
  };
}

export function pageCount(path: string): number {
  const info = execFileSync('pdfinfo', [path], { encoding: 'utf8' });
  return Number(/^Pages:\s+(\d+)/m.exec(info)?.[1]);
}

export function pageSize(path: string): string {
  return /^Page size:\s+(.*)$/m.exec(execFileSync('pdfinfo', [path], { encoding: 'utf8' }))![1];
}

/** The text of one page (or all pages), blanks collapsed. */
export function textOf(path: string, pageNumber?: number): string {
  const range = pageNumber ? ['-f', String(pageNumber), '-l', String(pageNumber)] : [];
  const text = execFileSync('pdftotext', [...range, path, '-'], { encoding: 'utf8' });
  return text.replace(/\s+/g, ' ');
}

export interface PdfWord {
  page: number;
  text: string;
  xMin: number;
  yMin: number;
  xMax: number;
  yMax: number;
}

export interface PdfPage {
  width: number;
  height: number;
  words: PdfWord[];
}

const unescape = (text: string) =>
  text
    .replaceAll('&lt;', '<')
    .replaceAll('&gt;', '>')
    .replaceAll('&quot;', '"')
    .replaceAll('&apos;', "'")
    .replaceAll('&amp;', '&');

/** Every page with its words and their boxes, as `pdftotext -bbox` reads them. */
export function wordsOf(path: string): PdfPage[] {
  const html = execFileSync('pdftotext', ['-bbox', path, '-'], { encoding: 'utf8' });
  const pages: PdfPage[] = [];
  const tag =
    /<page width="([\d.]+)" height="([\d.]+)">|<word xMin="([\d.-]+)" yMin="([\d.-]+)" xMax="([\d.-]+)" yMax="([\d.-]+)">([^<]*)<\/word>/g;
  for (const m of html.matchAll(tag)) {
    if (m[1] !== undefined) {
      pages.push({ width: Number(m[1]), height: Number(m[2]), words: [] });
      continue;
    }
    const page = pages.at(-1)!;
    page.words.push({
      page: pages.length,
      text: unescape(m[7]),
      xMin: Number(m[3]),
      yMin: Number(m[4]),
      xMax: Number(m[5]),
      yMax: Number(m[6]),
    });
  }
  return pages;
}

/**
 * The words of a page that stick out of its left and right margins (in points, give or take a
 * point for glyph overhang and rounding) or off the page.
 */
export function wordsOutside(page: PdfPage, margin: number): PdfWord[] {
  return page.words.filter(
    (w) =>
      w.xMin < margin - 1 ||
      w.xMax > page.width - margin + 1 ||
      w.yMin < 0 ||
      w.yMax > page.height,
  );
}

/**
 * The characters of the words lying between two abscissas (a table column), read down the
 * pages with every blank removed: a value cut over several lines of its cell reads whole.
 */
export function columnText(pages: PdfPage[], from: number, to: number): string {
  return pages
    .flatMap((p) => p.words)
    .filter((w) => w.xMin >= from - 0.5 && w.xMax <= to + 0.5)
    .sort((a, b) => a.page - b.page || a.yMin - b.yMin || a.xMin - b.xMin)
    .map((w) => w.text)
    .join('');
}
