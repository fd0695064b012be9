import { frenchSpacing, guillemets } from '../engine/typography';
import type { ModuleDefinition } from '../modules/types';

/** One question of a module's evaluation: three options shown in this order. */
export interface QuizQuestion {
  id: string;
  enonce: string;
  options: [string, string, string];
  bonneIndex: 0 | 1 | 2;
  explication: string;
}

export const QUESTIONS_PER_MODULE = 5;
export const POINTS_PER_ANSWER = 4;
export const PASS_MARK = 14;
export const MAX_SCORE = QUESTIONS_PER_MODULE * POINTS_PER_ANSWER;

/** The label the second question asks about: first required field, else first field. */
export function quizFieldLabel(module: ModuleDefinition): string {
  return (module.champs.find((c) => c.obligatoire) ?? module.champs[0])?.libelle ?? 'Référence';
}

/** The document the third question asks about: first declared document, else a generic one. */
export function quizDocumentName(module: ModuleDefinition): string {
  return module.documents[0]?.nom ?? `Document ${module.nom} A4`;
}

/** The five questions of a module's evaluation, built from its definition. */
export function buildQuiz(module: ModuleDefinition): QuizQuestion[] {
  const nom = guillemets(module.nom);
  const field = quizFieldLabel(module);
  const document = quizDocumentName(module);
  const questions: QuizQuestion[] = [
    {
      id: 'q1',
      enonce: `Quel objet métier principal gère le module ${nom} ?`,
      options: [module.objetCentral, 'Un compte cloud distant', "Un réglage d'imprimante système"],
      bonneIndex: 0,
      explication: `Le module ${nom} est dédié à la gestion complète de ${guillemets(module.objetCentral)} sur votre appareil.`,
    },
    {
      id: 'q2',
      enonce: `Lequel de ces champs appartient au formulaire du module ${nom} ?`,
      options: ['Clé API distante', field, 'Mot de passe serveur'],
      bonneIndex: 1,
      explication: `Le champ ${guillemets(field)} fait partie des informations métier saisies dans ce module.`,
    },
    {
      id: 'q3',
      enonce: "Quel document officiel ce module permet-il d'éditer ?",
      options: ['Aucun document', document, 'Une page web externe'],
      bonneIndex: 1,
      explication: `Chaque fiche ou liste permet d'éditer, d'imprimer et d'enregistrer en PDF A4 ${guillemets(document)}.`,
    },
    {
      id: 'q4',
      enonce: 'Où sont enregistrées vos données saisies en mode formation ?',
      options: [
        "Dans un espace d'entraînement isolé qui ne modifie jamais les données réelles",
        "Elles remplacent définitivement les données réelles de l'entreprise",
        'Sur un serveur externe sur Internet',
      ],
      bonneIndex: 0,
      explication:
        "Le mode formation isole strictement vos essais afin de ne jamais mélanger l'entraînement et vos vraies opérations.",
    },
    {
      id: 'q5',
      enonce:
        "Comment utiliser l'application sur le terrain en cas de coupure de courant ou de saisie papier ?",
      options: [
        'Attendre une connexion Internet obligatoire',
        "Imprimer une Fiche vierge depuis la liste puis reporter sans doublon dans l'application",
        'Supprimer la base locale avant chaque saisie',
      ],
      bonneIndex: 1,
      explication:
        'La Fiche vierge papier permet de noter les opérations sur le terrain puis de les reporter proprement sans doublon.',
    },
  ];
  return questions.map((q) => ({
    ...q,
    enonce: frenchSpacing(q.enonce),
    explication: frenchSpacing(q.explication),
  }));
}
