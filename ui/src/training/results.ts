import { frenchSpacing, guillemets } from '../engine/typography';
import type { ModuleDefinition } from '../modules/types';
import { identity } from '../platform/identity';
import {
  MAX_SCORE,
  PASS_MARK,
  POINTS_PER_ANSWER,
  QUESTIONS_PER_MODULE,
  type QuizQuestion,
} from './quiz';

/** One learner's result for one module: a record of the `formation` table. */
export interface TrainingResult {
  id: string;
  apprenant_id: string;
  module_id: string;
  etat: 'reussi' | 'en_cours';
  /** Best score obtained so far, 0 to 20 in steps of 4. */
  note: number;
  /** "JJ/MM/AAAA": the day the module was first passed. */
  date_reussite?: string;
  /** "JJ/MM/AAAA": the day the certificate was first issued (the day of the pass). */
  date_delivrance?: string;
  reference: string;
}

export const INCOMPLETE_MESSAGE = frenchSpacing(
  `Répondez à l'ensemble des ${QUESTIONS_PER_MODULE} questions avant de valider votre évaluation.`,
);

/** "<learner>::<module id>": one result per learner and module. */
export function trainingResultId(learner: string, moduleId: string): string {
  return `${learner}::${moduleId}`;
}

/** The last four digits of a time in milliseconds. */
export function lastFourDigits(ms: number): string {
  return String(Math.abs(Math.trunc(ms)) % 10000).padStart(4, '0');
}

/** "CERT-SNC-MODULE3-0427": given at the first marking of a module, never changed. */
export function certificateReference(moduleId: string, ms: number): string {
  return `CERT-${identity.prefixeProduit}-${moduleId.toUpperCase()}-${lastFourDigits(ms)}`;
}

const DISPLAY_DATE = /^\d{2}\/\d{2}\/\d{4}$/;

/** A stored result as the program wrote it, or null: the table is read, not trusted. */
export function readTrainingResult(raw: unknown): TrainingResult | null {
  if (raw === null || typeof raw !== 'object') return null;
  const r = raw as Record<string, unknown>;
  const texts = [r.id, r.apprenant_id, r.module_id, r.reference];
  if (!texts.every((t) => typeof t === 'string' && t !== '')) return null;
  const note = r.note;
  if (typeof note !== 'number' || !Number.isFinite(note) || note < 0 || note > MAX_SCORE) {
    return null;
  }
  const result: TrainingResult = {
    id: r.id as string,
    apprenant_id: r.apprenant_id as string,
    module_id: r.module_id as string,
    etat: note >= PASS_MARK ? 'reussi' : 'en_cours',
    note,
    reference: r.reference as string,
  };
  if (typeof r.date_reussite === 'string' && DISPLAY_DATE.test(r.date_reussite)) {
    result.date_reussite = r.date_reussite;
  }
  if (typeof r.date_delivrance === 'string' && DISPLAY_DATE.test(r.date_delivrance)) {
    result.date_delivrance = r.date_delivrance;
  }
  return result;
}

export function isPassed(result: TrainingResult | null | undefined): boolean {
  return result != null && result.note >= PASS_MARK;
}

/** The number of modules whose stored note reaches the pass mark. */
export function passedCount(results: readonly TrainingResult[]): number {
  return results.filter(isPassed).length;
}

export interface Attempt {
  module: ModuleDefinition;
  learner: string;
  questions: readonly QuizQuestion[];
  /** The option chosen for each question, in question order; null when none. */
  answers: readonly (number | null)[];
  /** What the table holds for this learner and module. */
  stored: TrainingResult | null;
  /** "JJ/MM/AAAA". */
  today: string;
  /** The current time in milliseconds. */
  nowMs: number;
}

export type Marking =
  | { ok: false; message: string }
  | { ok: true; score: number; correct: number; result: TrainingResult; message: string };

/**
 * Marks an evaluation and gives the result to store. The stored note never decreases, the
 * reference is fixed at the first marking, and the pass and issue dates at the first pass;
 * the message speaks of this attempt's score, not of the best one.
 */
export function markQuiz(attempt: Attempt): Marking {
  const { module, questions, answers, stored } = attempt;
  const answered = questions.filter((_, i) => typeof answers[i] === 'number').length;
  if (questions.length < QUESTIONS_PER_MODULE || answered < questions.length) {
    return { ok: false, message: INCOMPLETE_MESSAGE };
  }
  const correct = questions.filter((q, i) => answers[i] === q.bonneIndex).length;
  const score = POINTS_PER_ANSWER * correct;
  const best = Math.max(stored?.note ?? 0, score);
  const passed = best >= PASS_MARK;
  const result: TrainingResult = {
    id: trainingResultId(attempt.learner, module.id),
    apprenant_id: attempt.learner,
    module_id: module.id,
    etat: passed ? 'reussi' : 'en_cours',
    note: best,
    reference: stored?.reference ?? certificateReference(module.id, attempt.nowMs),
  };
  const reussite = passed ? (stored?.date_reussite ?? attempt.today) : stored?.date_reussite;
  const delivrance = passed ? (stored?.date_delivrance ?? attempt.today) : stored?.date_delivrance;
  if (reussite) result.date_reussite = reussite;
  if (delivrance) result.date_delivrance = delivrance;
  const message =
    score >= PASS_MARK
      ? `Évaluation réussie pour ${guillemets(module.nom)} : ${score}/${MAX_SCORE} (${correct}/${QUESTIONS_PER_MODULE} bonnes réponses). Certificat et corrigé officiels débloqués !`
      : `Note obtenue : ${score}/${MAX_SCORE} (${correct}/${QUESTIONS_PER_MODULE}). Le seuil requis est de ${PASS_MARK}/${MAX_SCORE} — relisez le sujet ou le guide et réessayez.`;
  return { ok: true, score, correct, result, message: frenchSpacing(message) };
}
