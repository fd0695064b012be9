import { frenchSpacing, guillemets } from '../engine/typography';
import type { ModuleDefinition } from '../modules/types';
import { MAX_SCORE, PASS_MARK } from './quiz';
import { isPassed, type TrainingResult } from './results';

/** "Apprenant : Jean · Progression : 2 modules réussis sur 5 (seuil de réussite : 14/20)." */
export function progressLine(learner: string, passed: number, total: number): string {
  const modules = passed > 1 ? `${passed} modules réussis` : `${passed} module réussi`;
  return frenchSpacing(
    `Apprenant : ${learner} · Progression : ${modules} sur ${total} (seuil de réussite : ${PASS_MARK}/${MAX_SCORE}).`,
  );
}

/** The line under a module's name on its training card. */
export function moduleCardLine(
  module: ModuleDefinition,
  trainingRecords: number,
  result: TrainingResult | undefined,
): string {
  const note = result ? `${result.note}/${MAX_SCORE}` : 'À évaluer';
  return frenchSpacing(
    `Exercice guidé sur ${guillemets(module.objetCentral)} · Fiches d'entraînement créées : ${trainingRecords} · Note : ${note}`,
  );
}

export type Badge = { texte: 'À commencer' | 'Réussi' | 'À reprendre'; couleur: string };

export function moduleBadge(result: TrainingResult | undefined): Badge {
  if (!result) return { texte: 'À commencer', couleur: 'gris' };
  return isPassed(result)
    ? { texte: 'Réussi', couleur: 'vert' }
    : { texte: 'À reprendre', couleur: 'orange' };
}
