import { escapeHtml } from '../documents/escapeHtml';
import type { Orientation } from '../documents/types';
import {
  issuer,
  issuerContactLine,
  titleBody,
  titleHeading,
  titleMetaLines,
  titleSignature,
  type TitleData,
} from './certificate';
import type { IssuerImages } from './certificatePage';

const STYLE = `
@page { size: A4 %ORIENTATION%; margin: 12mm; }
body { font-family: Inter, Arial, sans-serif; color: #111318; background: #fff; margin: 0; padding: 0;
  -webkit-print-color-adjust: exact; print-color-adjust: exact; }
.bande { height: 6px; background: linear-gradient(90deg, #1D3F91 0%, #1D3F91 74%, #E8A808 74%, #E8A808 100%); margin-bottom: 12px; }
.hdr { display: grid; grid-template-columns: 1fr auto 1fr; gap: 14px; align-items: center;
  padding-bottom: 12px; border-bottom: 2px solid #1D3F91; margin-bottom: 22px; }
.marque { font-size: 16px; font-weight: 700; color: #1D3F91; }
.slogan { font-size: 11px; font-style: italic; color: #475569; }
.contact { font-size: 11px; color: #334155; margin-top: 3px; }
.logo img { height: 52px; width: auto; }
.meta { text-align: right; font-size: 11.5px; color: #334155; }
.meta .ref { font-weight: 700; color: #111318; }
h1 { font-size: 18px; color: #1D3F91; text-align: center; margin: 0 0 12px; }
.decerne { text-align: center; font-size: 13px; color: #5A6070; margin-bottom: 4px; }
.apprenant { text-align: center; font-size: 20px; font-weight: 800; margin-bottom: 14px; }
.texte { font-size: 13px; line-height: 1.55; text-align: center; max-width: 620px; margin: 0 auto 24px; }
.signature { width: 300px; margin-left: auto; border: 1px solid #CBD5E1; border-radius: 8px;
  padding: 12px; text-align: center; break-inside: avoid; }
.lieu { font-size: 12px; color: #475569; }
.pour { font-size: 11px; font-weight: 700; color: #1D3F91; margin-top: 4px; }
.fonction { font-size: 15px; font-weight: 700; }
.images { display: flex; justify-content: center; align-items: center; gap: 8px; margin: 6px 0; }
.images .sig { max-height: 76px; max-width: 118px; }
.images .cachet { max-height: 94px; max-width: 94px; }
.trait { height: 0; border-top: 1.5px solid #E8A808; margin: 6px 26px; }
.nom { font-size: 14px; font-weight: 700; color: #1D3F91; }
`;

/** The printable HTML page of a certificate or a diploma. */
export function renderCertificateHtml(
  d: TitleData,
  images: IssuerImages,
  orientation: Orientation,
): string {
  const [ref, pass, issued] = titleMetaLines(d).map(escapeHtml);
  const image = (url: string | null, cls: string, alt: string) =>
    url ? `<img class="${cls}" src="${escapeHtml(url)}" alt="${escapeHtml(alt)}">` : '';
  const heading = titleHeading(d.kind);
  return `<!doctype html>
<html lang="fr"><head><meta charset="utf-8"><title>${escapeHtml(heading)}</title>
<style>${STYLE.replace('%ORIENTATION%', orientation)}</style></head>
<body>
<div class="bande"></div>
<div class="hdr">
  <div><div class="marque">${escapeHtml(issuer.marque)}</div><div class="slogan">${escapeHtml(issuer.slogan)}</div><div class="contact">${escapeHtml(issuerContactLine())}</div></div>
  <div class="logo">${image(images.logo, 'logo', issuer.marque)}</div>
  <div class="meta"><div class="ref">${ref}</div><div>${pass}</div><div>${issued}</div></div>
</div>
<h1>${escapeHtml(heading)}</h1>
<div class="decerne">Décerné à</div>
<div class="apprenant">${escapeHtml(d.learner)}</div>
<p class="texte">${escapeHtml(titleBody(d, 'html'))}</p>
<div class="signature">
  <div class="lieu">${escapeHtml(titleSignature.lieu(d))}</div>
  <div class="pour">${escapeHtml(titleSignature.pour)}</div>
  <div class="fonction">${escapeHtml(titleSignature.fonction)}</div>
  <div class="images">${image(images.signature, 'sig', 'Signature')}${image(images.cachet, 'cachet', 'Cachet')}</div>
  <div class="trait"></div>
  <div class="nom">${escapeHtml(issuer.signataire)}</div>
</div>
</body></html>`;
}
