import type { ChurchSettings } from '../shell/churchSettings';
import type { DocumentDescription, DocumentSection, Orientation } from '../documents/types';
import { frenchSpacing } from '../engine/typography';
import type { ModuleDefinition } from '../modules/types';
import { identity } from '../platform/identity';
import { MAX_SCORE, PASS_MARK, POINTS_PER_ANSWER, QUESTIONS_PER_MODULE, buildQuiz } from './quiz';

export type PaperKind = 'sujet' | 'corrige';

export interface PaperRequest {
  kind: PaperKind;
  module: ModuleDefinition;
  learner: string;
  /** The learner's stored note for the module, if any (the answer key quotes it). */
  note?: number;
  structure: ChurchSettings;
  orientation: Orientation;
  today: string;
}

const code = identity.prefixeProduit;

/** "sujet-module2-snc.pdf" or "corrige-module2-snc.pdf". */
export function paperFileName(kind: PaperKind, moduleId: string): string {
  return `${kind}-${moduleId}-${code.toLowerCase()}.pdf`;
}

/** The printed subject of a module's evaluation, or its answer key. */
export function buildPaper(p: PaperRequest): DocumentDescription {
  const { module, learner } = p;
  const key = p.kind === 'corrige';
  const id = module.id.toUpperCase();
  const instructions: DocumentSection = key
    ? {
        titre: `Rappel pédagogique & barème (/${MAX_SCORE})`,
        paragraphes: [
          `Apprenant : ${learner} · Module évalué : ${module.nom} (${module.objetCentral}).`,
          `Note validée : ${p.note ?? PASS_MARK}/${MAX_SCORE} (seuil officiel : ${PASS_MARK}/${MAX_SCORE} — ${POINTS_PER_ANSWER} points par bonne réponse).`,
        ],
        encadre: 'simple',
      }
    : {
        titre: `Consignes de l'évaluation (/${MAX_SCORE})`,
        paragraphes: [
          `Apprenant : ${learner} · Module : ${module.nom} (${module.objetCentral}).`,
          `Cochez une seule réponse par question (${QUESTIONS_PER_MODULE} questions × ${POINTS_PER_ANSWER} points = ${MAX_SCORE} points, seuil de réussite : ${PASS_MARK}/${MAX_SCORE}).`,
        ],
        encadre: 'simple',
      };
  const questions: DocumentSection[] = buildQuiz(module).map((q, i) => {
    const title = `Question ${i + 1}/${QUESTIONS_PER_MODULE} — ${q.enonce}`;
    if (!key) return { titre: title, paragraphes: [], points: q.options.map((o) => `[ ] ${o}`) };
    return {
      titre: title,
      paragraphes: [`Bonne réponse : ${q.options[q.bonneIndex]}`, `Explication : ${q.explication}`],
      points: q.options.map((o, j) => `${j === q.bonneIndex ? '[X]' : '[ ]'} ${o}`),
      encadre: 'juridique',
    };
  });
  const sections = [instructions, ...questions].map((s) => ({
    ...s,
    titre: frenchSpacing(s.titre),
    paragraphes: s.paragraphes.map(frenchSpacing),
  }));
  return {
    titre: key
      ? `Corrigé officiel d'évaluation — ${module.nom}`
      : `Sujet d'évaluation officielle — ${module.nom}`,
    sousTitre: `${identity.nom} · Formation hors ligne certifiante`,
    reference: `${key ? 'CORR' : 'SUJ'}-${code}-${id}`,
    dateDocument: p.today,
    structure: p.structure,
    orientation: p.orientation,
    entetes: [],
    lignes: [],
    sections,
    signable: false,
  };
}
