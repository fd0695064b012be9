import type { CSSProperties } from 'preact';
import { frenchSpacing } from '../engine/typography';
import {
  AMOUNT_LEAD,
  SCREEN_PADDING,
  bodyAlign,
  bodyCellAlignment,
  headerAlign,
  shownImage,
  signatoryFunction,
  signatureCity,
} from './documentStyle';
import { orientationLabel, pageFooterText } from './geometry';
import { continuedLabel } from './pdfFieldBoxes';
import type { CertificateMode, DocumentDescription, Orientation } from './types';
import type { ScreenPage } from './viewerPaging';

interface Props {
  description: DocumentDescription;
  orientation: Orientation;
  /** Page shown (from 0), the page count (`null` while unknown), and what the page holds. */
  page: number;
  pageCount: number | null;
  content: ScreenPage;
  today: string;
  certificat?: CertificateMode;
}

function cellStyle(
  align: string,
  v: string | undefined,
  pad: keyof typeof SCREEN_PADDING | undefined,
  fallback: keyof typeof SCREEN_PADDING,
): CSSProperties {
  return {
    textAlign: align,
    verticalAlign: v ?? 'middle',
    padding: SCREEN_PADDING[pad ?? fallback],
  };
}

function Header({
  d,
  orientation,
  today,
}: {
  d: DocumentDescription;
  orientation: Orientation;
  today: string;
}) {
  const s = d.structure;
  const logo = s.afficherLogo ? shownImage(true, s.logoDataUrl) : null;
  const meta = [s.mentionsDroite ?? ''];
  if (d.reference) meta.push(`Réf. : ${d.reference}`);
  meta.push(`Date : ${d.dateDocument || today}`);
  meta.push(`Format : A4 ${orientation === 'landscape' ? 'Paysage' : 'Portrait'}`);
  return (
    <div class="orvane-feuille-entete">
      <div>
        <div class="orvane-feuille-org">{s.nomOrganisme}</div>
        {(Array.isArray(s.niveaux) ? s.niveaux : [])
          .filter((n) => typeof n === 'string' && n.trim() !== '')
          .map((n, i) => (
            <div key={i} class="orvane-feuille-niveau">
              {n}
            </div>
          ))}
      </div>
      <div class="orvane-feuille-logo">{logo ? <img src={logo} alt="" /> : null}</div>
      <div class="orvane-feuille-meta">{meta.filter((m) => m !== '').join('\n')}</div>
    </div>
  );
}

/** The header of a training title: the issuer's brand, logo, reference and dates. */
function CertificateHeader({
  d,
  c,
  today,
}: {
  d: DocumentDescription;
  c: CertificateMode;
  today: string;
}) {
  const meta = [
    d.reference ? `Réf. : ${d.reference}` : '',
    `Réussite : ${c.dateReussite}`,
    `Délivré le : ${d.dateDocument || today}`,
  ].map(frenchSpacing);
  return (
    <div class="orvane-feuille-entete">
      <div>
        <div class="orvane-feuille-org">{c.emetteur.marque}</div>
        <div class="orvane-feuille-slogan">{c.emetteur.slogan}</div>
        <div class="orvane-feuille-niveau">
          {frenchSpacing(`WhatsApp officiel : ${c.emetteur.contact}`)}
        </div>
      </div>
      <div class="orvane-feuille-logo">
        {c.emetteur.logo ? <img src={c.emetteur.logo} alt={c.emetteur.marque} /> : null}
      </div>
      <div class="orvane-feuille-meta">{meta.filter((m) => m !== '').join('\n')}</div>
    </div>
  );
}

function CertificateSignature({
  d,
  c,
  today,
}: {
  d: DocumentDescription;
  c: CertificateMode;
  today: string;
}) {
  const e = c.emetteur;
  return (
    <div class="orvane-feuille-signature orvane-feuille-signature-titre">
      <div>
        Fait à {e.ville}, le {d.dateDocument || today}
      </div>
      <div class="orvane-feuille-pour">POUR {e.marque}</div>
      <div class="orvane-feuille-fonction">Le Manager</div>
      {e.signature || e.cachet ? (
        <div class="orvane-feuille-images">
          {e.signature ? (
            <img class="orvane-feuille-sig" src={e.signature} alt="Signature" />
          ) : null}
          {e.cachet ? <img class="orvane-feuille-cachet" src={e.cachet} alt="Cachet" /> : null}
        </div>
      ) : null}
      <div class="orvane-feuille-trait" />
      <div class="orvane-feuille-nom">{e.signataire}</div>
    </div>
  );
}

function Table({
  d,
  rows,
  totals,
}: {
  d: DocumentDescription;
  rows: [number, number];
  totals: boolean;
}) {
  const density = d.densiteTableau ?? 'normal';
  const [start, end] = rows;
  return (
    <table class="orvane-feuille-table">
      <thead>
        <tr>
          {d.entetes.map((text, c) => {
            const own = d.alignementsEntetes?.[c];
            return (
              <th key={c} style={cellStyle(headerAlign(d, c), own?.v, own?.pad, density)}>
                {text}
              </th>
            );
          })}
        </tr>
      </thead>
      <tbody>
        {d.lignes.slice(start, end).map((row, i) => {
          const r = start + i;
          return (
            <tr key={r}>
              {d.entetes.map((_, c) => {
                const own = bodyCellAlignment(d, r, c);
                return (
                  <td key={c} style={cellStyle(bodyAlign(d, r, c), own?.v, own?.pad, density)}>
                    {row[c] ?? ''}
                  </td>
                );
              })}
            </tr>
          );
        })}
      </tbody>
      {totals && d.ligneTotaux ? (
        <tfoot>
          <tr class="orvane-feuille-totaux">
            {d.entetes.map((_, c) => (
              <td
                key={c}
                style={cellStyle(
                  d.alignements?.[c] ?? (c === 0 ? 'left' : 'right'),
                  undefined,
                  undefined,
                  density,
                )}
              >
                {d.ligneTotaux?.[c] ?? ''}
              </td>
            ))}
          </tr>
        </tfoot>
      ) : null}
    </table>
  );
}

function Signature({ d, today }: { d: DocumentDescription; today: string }) {
  const s = d.structure;
  const sig = shownImage(s.apposerSignature, s.signatureDataUrl);
  const stamp = shownImage(s.apposerCachet, s.cachetDataUrl);
  const name = (s.signataireNom ?? '').trim()
    ? [s.signataireTitre, s.signataireNom]
        .map((t) => (t ?? '').trim())
        .filter(Boolean)
        .join(' ')
    : '';
  return (
    <div class="orvane-feuille-signature">
      <div>
        Fait à {signatureCity(d)}, le {d.dateDocument || today}
      </div>
      <div class="orvane-feuille-fonction">{signatoryFunction(d)}</div>
      {sig || stamp ? (
        <>
          <div class="orvane-feuille-images">
            {sig ? <img class="orvane-feuille-sig" src={sig} alt="Signature" /> : null}
            {stamp ? <img class="orvane-feuille-cachet" src={stamp} alt="Cachet" /> : null}
          </div>
          <div class="orvane-feuille-note">Signature importée</div>
        </>
      ) : (
        <div class="orvane-feuille-place">Signature et cachet</div>
      )}
      {name ? <div class="orvane-feuille-nom">{name}</div> : null}
    </div>
  );
}

/** The A4 sheet of the viewer, drawn at full size; the viewer scales it. */
export function ViewerSheet({
  description: d,
  orientation,
  page,
  pageCount,
  content,
  today,
  certificat,
}: Props) {
  const subtitle =
    d.sousTitre ||
    `Format ${orientationLabel(orientation)} (${orientation === 'landscape' ? '297 × 210' : '210 × 297'} mm)${
      d.entetes.length > 0 ? ` · ${d.entetes.length} colonnes` : ''
    }`;
  const hasRows = content.rows[1] > content.rows[0];
  const showTable =
    d.entetes.length > 0 && (hasRows || content.totals || (d.lignes.length === 0 && page === 0));
  const footer =
    pageCount === null
      ? pageFooterText(orientation, page + 1, 0).replace(/ sur 0$/, ' sur …')
      : pageFooterText(orientation, page + 1, pageCount);
  return (
    <div class={`orvane-feuille orvane-feuille-${orientation}`}>
      <div class="orvane-feuille-bande" />
      {certificat ? (
        <CertificateHeader d={d} c={certificat} today={today} />
      ) : (
        <Header d={d} orientation={orientation} today={today} />
      )}
      <h2 class="orvane-feuille-titre">{d.titre.toLocaleUpperCase('fr')}</h2>
      <div class="orvane-feuille-sous-titre">{subtitle}</div>
      {certificat ? (
        <div class="orvane-feuille-titre-officiel">
          <div class="orvane-feuille-decerne">Décerné à</div>
          <div class="orvane-feuille-apprenant">{certificat.apprenant}</div>
          <p class="orvane-feuille-texte">{certificat.texte}</p>
        </div>
      ) : null}
      {content.boxes.length > 0 ? (
        <div class="orvane-feuille-cases">
          {content.boxes.map(({ index, text, continued }) => {
            const b = d.pairesFiche![index];
            return (
              <div
                key={`${index}${continued ? '-suite' : ''}`}
                class={`orvane-feuille-case${b.pleineLargeur ? ' orvane-pleine' : ''}${b.estMontant ? ' orvane-montant' : ''}`}
              >
                <div class="orvane-feuille-libelle">
                  {continued ? continuedLabel(b.libelle) : b.libelle}
                </div>
                <div class="orvane-feuille-valeur">{text}</div>
              </div>
            );
          })}
        </div>
      ) : null}
      {showTable ? <Table d={d} rows={content.rows} totals={content.totals} /> : null}
      {content.amount && d.mentionSommeEnLettres ? (
        <div class="orvane-feuille-somme">
          <strong>{AMOUNT_LEAD}</strong> {d.mentionSommeEnLettres}.
        </div>
      ) : null}
      {content.sections.map((i) => {
        const s = (d.sections ?? [])[i];
        return (
          <div key={i} class={`orvane-feuille-section${s.encadre ? ` orvane-${s.encadre}` : ''}`}>
            <h3>{s.titre}</h3>
            {(s.paragraphes ?? []).map((p, j) => (
              <p key={j}>{p}</p>
            ))}
            {s.points && s.points.length > 0 ? (
              <ul>
                {s.points.map((p, j) => (
                  <li key={j}>{p}</li>
                ))}
              </ul>
            ) : null}
            {s.tableau ? (
              <table class="orvane-feuille-table">
                <thead>
                  <tr>
                    {s.tableau.entetes.map((h, j) => (
                      <th key={j}>{h}</th>
                    ))}
                  </tr>
                </thead>
                <tbody>
                  {s.tableau.lignes.map((row, j) => (
                    <tr key={j}>
                      {row.map((cell, k) => (
                        <td key={k}>{cell}</td>
                      ))}
                    </tr>
                  ))}
                </tbody>
              </table>
            ) : null}
          </div>
        );
      })}
      {content.signature && d.signable ? (
        certificat ? (
          <CertificateSignature d={d} c={certificat} today={today} />
        ) : (
          <Signature d={d} today={today} />
        )
      ) : null}
      <div class="orvane-feuille-pied">
        <span>
          {certificat
            ? `${certificat.emetteur.marque} — ${certificat.emetteur.slogan}`
            : d.structure.nomOrganisme}
        </span>
        <strong>{footer}</strong>
      </div>
    </div>
  );
}
