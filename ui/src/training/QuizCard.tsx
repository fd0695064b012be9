import { useLayoutEffect, useRef } from 'preact/hooks';
import type { ModuleDefinition } from '../modules/types';
import { MAX_SCORE, QUESTIONS_PER_MODULE, type QuizQuestion } from './quiz';

interface Props {
  module: ModuleDefinition;
  questions: readonly QuizQuestion[];
  answers: readonly (number | null)[];
  onAnswer: (question: number, option: number) => void;
  onSubject: () => void;
  onCancel: () => void;
  onMark: () => void;
}

/** A module's evaluation: five questions of three exclusive choices. */
export function QuizCard(p: Props) {
  const heading = useRef<HTMLHeadingElement>(null);
  useLayoutEffect(() => {
    heading.current?.scrollIntoView({ block: 'start' });
    heading.current?.focus();
  }, [p.module.id]);
  return (
    <form
      class="orvane-carte orvane-evaluation"
      aria-labelledby="evaluation-titre"
      onSubmit={(event) => {
        event.preventDefault();
        // The first question left without an answer takes the focus.
        const missing = p.questions.findIndex((_, i) => p.answers[i] === null);
        if (missing >= 0) {
          const form = event.currentTarget as HTMLFormElement;
          const fieldsets = form.querySelectorAll('fieldset');
          fieldsets.item(missing)?.querySelector('input')?.focus();
        }
        p.onMark();
      }}
    >
      <h3 id="evaluation-titre" ref={heading} tabIndex={-1}>
        Évaluation vérifiée — {p.module.nom} (notée sur {MAX_SCORE})
      </h3>
      <div class="orvane-boutons">
        <button type="button" class="orvane-bouton" onClick={p.onSubject}>
          Sujet PDF / Imprimer
        </button>
      </div>
      {p.questions.map((q, i) => (
        <fieldset key={q.id} class="orvane-question">
          <legend>
            Question {i + 1}/{QUESTIONS_PER_MODULE} — {q.enonce}
          </legend>
          {q.options.map((option, j) => (
            <label key={j} class="orvane-choix">
              <input
                type="radio"
                name={`${p.module.id}-${q.id}`}
                checked={p.answers[i] === j}
                onChange={() => p.onAnswer(i, j)}
              />
              <span>{option}</span>
            </label>
          ))}
        </fieldset>
      ))}
      <div class="orvane-boutons">
        <button type="button" class="orvane-bouton" onClick={p.onCancel}>
          Annuler
        </button>
        <button type="submit" class="orvane-bouton orvane-principal">
          Corriger et noter (/{MAX_SCORE})
        </button>
      </div>
    </form>
  );
}
