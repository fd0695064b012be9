import { describe, expect, it } from 'vitest';
import { frenchSpacing as fr } from '../engine/typography';
import { catalogue, moduleById } from '../modules/catalogue';
import type { ModuleDefinition } from '../modules/types';
import { buildQuiz } from './quiz';

const module1 = moduleById('module1')!;

describe('buildQuiz', () => {
  it('asks five questions of three options with the right answers where they belong', () => {
    const quiz = buildQuiz(module1);
    expect(quiz.map((q) => q.id)).toEqual(['q1', 'q2', 'q3', 'q4', 'q5']);
    expect(quiz.map((q) => q.bonneIndex)).toEqual([0, 1, 1, 0, 1]);
    expect(quiz.every((q) => q.options.length === 3)).toBe(true);
    expect(quiz[0].enonce).toBe(
      fr('Quel objet métier principal gère le module « Fidèles, familles et baptêmes » ?'),
    );
    expect(quiz[0].options[0]).toBe('Fidèle / Membre');
    expect(quiz[0].explication).toBe(
      fr(
        'Le module « Fidèles, familles et baptêmes » est dédié à la gestion complète de « Fidèle / Membre » sur votre appareil.',
      ),
    );
    // The first required field (the first field of module 1 is required).
    expect(quiz[1].options).toEqual(['Clé API distante', 'Code fidèle', 'Mot de passe serveur']);
    expect(quiz[2].options[1]).toBe('Registre officiel des fidèles et familles A4');
    expect(quiz[2].explication).toBe(
      fr(
        "Chaque fiche ou liste permet d'éditer, d'imprimer et d'enregistrer en PDF A4 « Registre officiel des fidèles et familles A4 ».",
      ),
    );
    expect(quiz[3].options[0]).toBe(
      "Dans un espace d'entraînement isolé qui ne modifie jamais les données réelles",
    );
    expect(quiz[4].options[1]).toBe(
      "Imprimer une Fiche vierge depuis la liste puis reporter sans doublon dans l'application",
    );
  });

  it('asks about the first required field even when it is not the first field', () => {
    const module: ModuleDefinition = {
      ...module1,
      champs: [{ ...module1.champs[0], obligatoire: false }, ...module1.champs.slice(1)],
    };
    expect(buildQuiz(module)[1].options[1]).toBe('Nom et prénom');
  });

  it('falls back to the first field, then to "Référence", and to a generic document', () => {
    const noneRequired: ModuleDefinition = {
      ...module1,
      champs: module1.champs.map((c) => ({ ...c, obligatoire: false })),
      documents: [],
    };
    const quiz = buildQuiz(noneRequired);
    expect(quiz[1].options[1]).toBe('Code fidèle');
    expect(quiz[2].options[1]).toBe('Document Fidèles, familles et baptêmes A4');
    expect(buildQuiz({ ...noneRequired, champs: [] })[1].options[1]).toBe('Référence');
  });

  it('builds a quiz for every module of the catalogue', () => {
    for (const m of catalogue) {
      const quiz = buildQuiz(m);
      expect(quiz[0].options[quiz[0].bonneIndex]).toBe(m.objetCentral);
      expect(quiz[2].options[quiz[2].bonneIndex]).toBe(m.documents[0].nom);
    }
  });
});
