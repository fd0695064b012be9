import {
  AMOUNT_LEAD,
  BLUE,
  GOLD,
  SCREEN_PADDING,
  bodyAlign,
  bodyCellAlignment,
  headerAlign,
  shownImage,
  signatoryFunction,
  signatoryName,
  signatureCity,
} from './documentStyle';
import { escapeHtml } from './escapeHtml';
import { PAGE_GEOMETRY, orientationShortLabel } from './geometry';
import type {
  CellAlignment,
  Density,
  DocumentDescription,
  DocumentSection,
  Orientation,
} from './types';

/** A text as a CSS string: quotes, backslashes, line breaks and "<" written as escapes. */
export function cssString(text: string): string {
  const escaped = text.replace(
    /[\\"<>\n\r]/g,
    (c) => `\\${c.charCodeAt(0).toString(16).toUpperCase()} `,
  );
  return `"${escaped}"`;
}

/**
 * The printed page's running parts, drawn by the browser in the page margins: the page
 * number over the real page count at the bottom of every page, and from the second page on
 * the church's name, the reference and the date at the top.
 */
function pageRules(d: DocumentDescription, orientation: Orientation, marginMm: number): string {
  const size = orientation === 'landscape' ? 'landscape' : 'portrait';
  const footer = `${cssString(`A4 ${orientationShortLabel(orientation)} · Page `)} counter(page) " sur " counter(pages)`;
  const right = [d.reference ? `Réf. : ${d.reference}` : '', `Date : ${d.dateDocument}`]
    .filter((t) => t !== '')
    .join(' · ');
  const box = 'font-family: Inter, Arial, sans-serif; font-size: 10.5px;';
  return `@page { size: A4 ${size}; margin: ${marginMm}mm;
  @bottom-right { content: ${footer}; ${box} color: #5A6070; }
  @top-left { content: ${cssString(d.structure.nomOrganisme)}; ${box} font-weight: 800; color: ${BLUE}; }
  @top-right { content: ${cssString(right)}; ${box} color: #334155; } }
@page :first { @top-left { content: none; } @top-right { content: none; } }`;
}

/**
 * The printed page's style sheet. Columns share the width equally and long words break
 * inside their cell or box; a full-width box (a long note) may run over two pages, the other
 * boxes never do; the amount box and the signature stay with what precedes them.
 */
function styleSheet(d: DocumentDescription, orientation: Orientation, marginMm: number): string {
  const landscape = orientation === 'landscape';
  return `${pageRules(d, orientation, marginMm)}
body { font-family: Inter, Arial, sans-serif; color: #111318; background: #fff; margin: 0; padding: 0; -webkit-print-color-adjust: exact; print-color-adjust: exact; overflow-wrap: anywhere; }
.stripe { height: 5px; background: linear-gradient(to right, ${BLUE} 0%, ${BLUE} 74%, ${GOLD} 74%, ${GOLD} 100%); margin-bottom: 10px; }
.hdr { display: grid; grid-template-columns: minmax(0, 1fr) auto minmax(0, 1fr); gap: 14px; align-items: center; padding-bottom: 12px; border-bottom: 2px solid ${BLUE}; margin-bottom: 16px; }
.org { font-weight: 800; color: ${BLUE}; font-size: 15px; }
.logo { max-height: 54px; max-width: 110px; object-fit: contain; }
.meta { text-align: right; font-size: 11.5px; color: #334155; white-space: pre-line; }
h1 { text-align: center; font-size: 16px; text-transform: uppercase; margin: 0 0 12px; color: ${BLUE}; }
.fgrid-doc { display: grid; grid-template-columns: repeat(${landscape ? 3 : 2}, minmax(0, 1fr)); gap: 8px 10px; margin-bottom: 12px; }
.fbox { border: 0.75pt solid #CBD5E1; border-radius: 5px; padding: 6px 9px; background: #F8FAFC; break-inside: avoid; page-break-inside: avoid; }
.fbox.full { grid-column: 1 / -1; break-inside: auto; page-break-inside: auto; }
.fbox.amt { background: #EEF2FF; }
.flbl { font-size: 9.5px; font-weight: 700; color: #475569; text-transform: uppercase; }
.fval { font-size: 12px; font-weight: 600; color: #111318; margin-top: 2px; }
.fbox.amt .fval { font-weight: 800; color: ${BLUE}; text-align: right; }
.sec-box { margin-bottom: 10px; break-inside: avoid; page-break-inside: avoid; }
.sec-box.simple { border: 0.75pt solid #CBD5E1; border-radius: 6px; padding: 8px 10px; background: #F8FAFC; }
.sec-box.juridique { border: 0.75pt solid ${GOLD}; border-radius: 6px; padding: 8px 10px; background: #FFFBEB; }
.sec-box h3 { margin: 0 0 4px; font-size: 12.5px; color: ${BLUE}; }
.sec-box p, .sec-box li { font-size: 11.5px; line-height: 1.45; margin: 0 0 4px; }
.somme-box, .sign { break-before: avoid; page-break-before: avoid; }
.somme-box { margin: 10px 0; padding: 8px 10px; border: 0.75pt solid ${BLUE}; border-radius: 5px; background: #EEF2FF; font-size: 11.5px; }
table { width: 100%; border-collapse: collapse; border: 1pt solid #64748B; font-size: ${landscape ? 11 : 12}px; table-layout: fixed; }
thead { display: table-header-group; }
tr { break-inside: avoid; page-break-inside: avoid; }
thead th { background: ${BLUE}; color: #fff; padding: 6px 7px; border: 0.75pt solid #93A8D8; overflow-wrap: anywhere; }
tbody td { padding: 6px 7px; border: 0.75pt solid #94A3B8; overflow-wrap: anywhere; }
tbody tr:nth-child(even) { background: #F8FAFC; }
tr.tot td { background: #E4E7EC; }
.sign { margin-top: 20px; margin-left: auto; width: 270px; text-align: center; font-size: 12px; break-inside: avoid; page-break-inside: avoid; }
.sign-fn { font-weight: bold; margin-top: 4px; }
.sign-imgs { display: flex; justify-content: center; align-items: center; gap: 12px; margin-top: 6px; }
.sign-imgs .sig { max-height: 66px; max-width: 130px; object-fit: contain; }
.sign-imgs .stamp { max-height: 76px; max-width: 76px; object-fit: contain; }
.sign-note { font-size: 10px; color: #64748B; font-style: italic; }
.sign-place { font-size: 11px; color: #64748B; margin: 26px 0 34px; }
.sign-name { font-weight: 800; color: ${BLUE}; margin-top: 6px; }`;
}

function cellStyle(align: string, own: CellAlignment | undefined, density: Density): string {
  const pad = SCREEN_PADDING[own?.pad ?? density];
  return `text-align:${align};vertical-align:${own?.v ?? 'middle'};padding:${pad}`;
}

function header(d: DocumentDescription): string {
  const s = d.structure;
  const logo = s.afficherLogo ? shownImage(true, s.logoDataUrl) : null;
  const meta = [s.mentionsDroite ?? ''];
  if (d.reference) meta.push(`Réf. : ${d.reference}`);
  meta.push(`Date : ${d.dateDocument}`);
  const metaText = meta.filter((line) => line !== '').join('\n');
  return `<div class="hdr"><div class="org">${escapeHtml(s.nomOrganisme)}</div><div>${
    logo ? `<img class="logo" alt="" src="${escapeHtml(logo)}">` : ''
  }</div><div class="meta">${escapeHtml(metaText)}</div></div>`;
}

function boxes(d: DocumentDescription): string {
  if (!d.pairesFiche || d.pairesFiche.length === 0) return '';
  const items = d.pairesFiche.map((b) => {
    const classes = ['fbox', b.pleineLargeur ? 'full' : '', b.estMontant ? 'amt' : '']
      .filter((c) => c !== '')
      .join(' ');
    return `<div class="${classes}"><div class="flbl">${escapeHtml(b.libelle)}</div><div class="fval">${escapeHtml(b.valeur)}</div></div>`;
  });
  return `<div class="fgrid-doc">${items.join('')}</div>`;
}

function table(d: DocumentDescription): string {
  if (d.entetes.length === 0) return '';
  const density = d.densiteTableau ?? 'normal';
  const head = d.entetes
    .map((text, c) => {
      const own = d.alignementsEntetes?.[c];
      return `<th style="${cellStyle(headerAlign(d, c), own, density)}">${escapeHtml(text)}</th>`;
    })
    .join('');
  const body = d.lignes
    .map((row, r) => {
      const cells = row.map((text, c) => {
        const style = cellStyle(bodyAlign(d, r, c), bodyCellAlignment(d, r, c), density);
        return `<td style="${style}">${escapeHtml(text)}</td>`;
      });
      return `<tr>${cells.join('')}</tr>`;
    })
    .join('');
  const totals = d.ligneTotaux
    ? `<tr class="tot">${d.ligneTotaux
        .map((text, c) => {
          const style = cellStyle(d.alignements?.[c] ?? 'left', undefined, density);
          return `<td style="${style}"><strong>${escapeHtml(text)}</strong></td>`;
        })
        .join('')}</tr>`
    : '';
  return `<table><thead><tr>${head}</tr></thead><tbody>${body}${totals}</tbody></table>`;
}

function section(s: DocumentSection): string {
  const frame = s.encadre ? ` ${s.encadre}` : '';
  const paragraphs = (s.paragraphes ?? []).map((p) => `<p>${escapeHtml(p)}</p>`).join('');
  const points =
    s.points && s.points.length > 0
      ? `<ul>${s.points.map((p) => `<li>${escapeHtml(p)}</li>`).join('')}</ul>`
      : '';
  const small = s.tableau
    ? `<table><thead><tr>${s.tableau.entetes.map((h) => `<th>${escapeHtml(h)}</th>`).join('')}</tr></thead><tbody>${s.tableau.lignes
        .map((row) => `<tr>${row.map((cell) => `<td>${escapeHtml(cell)}</td>`).join('')}</tr>`)
        .join('')}</tbody></table>`
    : '';
  return `<div class="sec-box${frame}"><h3>${escapeHtml(s.titre)}</h3>${paragraphs}${points}${small}</div>`;
}

function signature(d: DocumentDescription): string {
  if (!d.signable) return '';
  const s = d.structure;
  const sig = shownImage(s.apposerSignature, s.signatureDataUrl);
  const stamp = shownImage(s.apposerCachet, s.cachetDataUrl);
  const images =
    sig || stamp
      ? `<div class="sign-imgs">${sig ? `<img class="sig" alt="" src="${escapeHtml(sig)}">` : ''}${
          stamp ? `<img class="stamp" alt="" src="${escapeHtml(stamp)}">` : ''
        }</div><div class="sign-note">Signature importée</div>`
      : '<div class="sign-place">Signature et cachet</div>';
  const name = signatoryName(d);
  return `<div class="sign"><div>Fait à ${escapeHtml(signatureCity(d))}, le ${escapeHtml(d.dateDocument)}</div><div class="sign-fn">${escapeHtml(signatoryFunction(d))}</div>${images}${
    name ? `<div class="sign-name">${escapeHtml(name)}</div>` : ''
  }</div>`;
}

/** The whole printable page of a document, as HTML text. */
export function renderDocumentHtml(d: DocumentDescription): string {
  const orientation = d.orientation ?? 'portrait';
  const amount = d.mentionSommeEnLettres
    ? `<div class="somme-box"><strong>${AMOUNT_LEAD}</strong> ${escapeHtml(d.mentionSommeEnLettres)}.</div>`
    : '';
  return `<!doctype html>
<html lang="fr"><head><meta charset="UTF-8"><title>${escapeHtml(d.titre)}</title>
<style>${styleSheet(d, orientation, PAGE_GEOMETRY[orientation].margeCssMm)}</style></head>
<body><div class="stripe"></div>${header(d)}<h1>${escapeHtml(d.titre)}</h1>${boxes(d)}${table(d)}${(
    d.sections ?? []
  )
    .map(section)
    .join('')}${amount}${signature(d)}</body></html>`;
}
