import { frenchSpacing, guillemets } from '../engine/typography';
import { catalogue } from '../modules/catalogue';
import type { ModuleDefinition } from '../modules/types';
import { identity } from '../platform/identity';
import { MAX_SCORE, PASS_MARK } from './quiz';
import { lastFourDigits, type TrainingResult } from './results';

export type TitleKind = 'certificat' | 'diplome';

/** What a certificate or a diploma states. */
export interface TitleData {
  kind: TitleKind;
  learner: string;
  /** The module's name (certificate only). */
  moduleName?: string;
  note: number;
  /** "JJ/MM/AAAA". */
  dateReussite: string;
  dateDelivrance: string;
  reference: string;
}

/** The maker of the application, who issues the titles: values of the application identity. */
export const issuer = {
  ...identity.emetteurTitres,
  // A telephone number never breaks over two lines.
  contact: identity.contactParDefaut.replace(/ /g, '\u00A0'),
};

const code = identity.prefixeProduit;
const MODULE_COUNT = catalogue.length;
/** The note a certificate shows when no result is stored. */
const DEFAULT_NOTE = 16;

/** A module's certificate from its stored result; what is missing takes its default. */
export function certificateData(
  module: ModuleDefinition,
  stored: TrainingResult | null | undefined,
  learner: string,
  today: string,
): TitleData {
  return {
    kind: 'certificat',
    learner,
    moduleName: module.nom,
    note: stored?.note ?? DEFAULT_NOTE,
    dateReussite: stored?.date_reussite ?? today,
    dateDelivrance: stored?.date_delivrance ?? today,
    reference: stored?.reference ?? `CERT-${code}-${module.id.toUpperCase()}`,
  };
}

/** The diploma: dated today, with a new reference at each opening. */
export function diplomaData(learner: string, today: string, nowMs: number): TitleData {
  return {
    kind: 'diplome',
    learner,
    note: MAX_SCORE,
    dateReussite: today,
    dateDelivrance: today,
    reference: `DIPL-${code}-${lastFourDigits(nowMs)}`,
  };
}

export function titleHeading(kind: TitleKind): string {
  return kind === 'certificat'
    ? 'CERTIFICAT OFFICIEL DE RÉUSSITE DE MODULE'
    : 'DIPLÔME OFFICIEL ORVANE DE FIN DE FORMATION';
}

/** Where a title's text is shown: each says it at its own length. */
export type TitleMedium = 'pdf' | 'html' | 'viewer';

export function titleBody(d: TitleData, medium: TitleMedium): string {
  const app = identity.nom;
  const brand = issuer.marque;
  let text: string;
  if (d.kind === 'diplome') {
    text =
      medium === 'viewer'
        ? `${brand} certifie que ${d.learner} a réussi l'intégralité des ${MODULE_COUNT} modules de formation officielle à l'utilisation de ${app}.`
        : `${brand} certifie que ${d.learner} a complété et réussi avec succès l'ensemble des ${MODULE_COUNT} modules de la formation officielle à l'utilisation de l'application métier ${app} (v${identity.version}).`;
  } else {
    const module = guillemets(d.moduleName ?? '');
    const note = `${d.note}/${MAX_SCORE}`;
    if (medium === 'viewer') {
      text = `${brand} certifie que ${d.learner} a réussi le module ${module} de ${app} avec la note vérifiée de ${note}.`;
    } else {
      const threshold = medium === 'pdf' ? ` (seuil requis : ${PASS_MARK}/${MAX_SCORE})` : '';
      text = `${brand} certifie que ${d.learner} a réussi avec succès le module ${module} de la formation officielle à l'utilisation de ${app}, avec la note vérifiée de ${note}${threshold}.`;
    }
  }
  return frenchSpacing(text);
}

/** The rows of the PDF title's summary table: label, value. */
export function titleRows(d: TitleData): [string, string][] {
  return [
    ['Application métier', `${identity.nom} (v${identity.version})`],
    d.kind === 'diplome'
      ? ['Parcours validé', `Intégralité des ${MODULE_COUNT} modules métier`]
      : ['Module validé', `${d.moduleName ?? ''} — Note ${d.note}/${MAX_SCORE}`],
    ['Date de réussite / Date de délivrance', `${d.dateReussite} / ${d.dateDelivrance}`],
  ];
}

/** The three lines of the header's right block. */
export function titleMetaLines(d: TitleData): string[] {
  return [
    `Réf. : ${d.reference}`,
    `Réussite : ${d.dateReussite}`,
    `Délivré le : ${d.dateDelivrance}`,
  ].map(frenchSpacing);
}

export const titleSignature = {
  lieu: (d: TitleData) => `Fait à ${issuer.ville}, le ${d.dateDelivrance}`,
  pour: `POUR ${issuer.marque}`,
  fonction: 'Le Manager',
};

/** "WhatsApp officiel : <contact>". */
export function issuerContactLine(): string {
  return frenchSpacing(`WhatsApp officiel : ${issuer.contact}`);
}

/** "Certificat-ORVANE-<reference>.pdf" or "Diplome-ORVANE-<reference>.pdf". */
export function titleFileName(d: TitleData): string {
  return `${d.kind === 'diplome' ? 'Diplome' : 'Certificat'}-${issuer.marque}-${d.reference}.pdf`;
}

export const TITLE_MESSAGES = {
  enregistre: 'Titre PDF enregistré.',
  ouvert: 'Titre PDF ouvert.',
  imprime: 'Impression du titre officiel prête.',
};
