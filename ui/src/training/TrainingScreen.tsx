import { useCallback, useEffect, useState } from 'preact/hooks';
import { DocumentPreview } from '../documents/DocumentPreview';
import type { Orientation } from '../documents/types';
import { todayText } from '../engine/dates';
import { frenchSpacing } from '../engine/typography';
import { catalogue, moduleById } from '../modules/catalogue';
import { nowMs } from '../platform/clock';
import { identity } from '../platform/identity';
import type { ShellContext } from '../shell/shellContext';
import { certificateData, diplomaData, type TitleData } from './certificate';
import { QuizCard } from './QuizCard';
import { MAX_SCORE, PASS_MARK, buildQuiz, type QuizQuestion } from './quiz';
import { isPassed, markQuiz, passedCount, type TrainingResult } from './results';
import { TitleViewer } from './TitleViewer';
import { buildPaper, paperFileName, type PaperKind } from './trainingDocuments';
import { countTrainingRecords, readLearnerResults, writeTrainingResult } from './trainingStore';
import { moduleBadge, moduleCardLine, progressLine } from './trainingText';
import './training.css';

interface OpenQuiz {
  moduleId: string;
  questions: QuizQuestion[];
  answers: (number | null)[];
}

const PAPER_MESSAGES = {
  enregistre: 'Document PDF enregistré.',
  ouvert: 'Document PDF ouvert.',
  imprime: 'Impression prête.',
};

function errorText(error: unknown): string {
  return error instanceof Error ? error.message : String(error);
}

/** The learner's name: the unlocked account's full name. */
export function learnerName(compte: { nom_complet?: string; identifiant: string }): string {
  return (compte.nom_complet ?? '').trim() || compte.identifiant;
}

/** Training: practice on isolated records, evaluations marked out of 20, titles. */
export function TrainingScreen({ shell }: { shell: ShellContext }) {
  const learner = learnerName(shell.compte);
  const [results, setResults] = useState<Record<string, TrainingResult>>({});
  const [practice, setPractice] = useState<Record<string, number>>({});
  const [message, setMessage] = useState('');
  const [quiz, setQuiz] = useState<OpenQuiz | null>(null);
  const [paper, setPaper] = useState<{ kind: PaperKind; moduleId: string } | null>(null);
  const [title, setTitle] = useState<TitleData | null>(null);

  useEffect(() => {
    const store = shell.store;
    if (!store) return;
    void (async () => {
      try {
        setResults(await readLearnerResults(store, learner));
        setPractice(await countTrainingRecords(store));
      } catch (error) {
        setMessage(frenchSpacing(`Lecture des résultats impossible : ${errorText(error)}`));
      }
    })();
  }, [shell.store, learner]);

  const settings = shell.settings;
  const buildOpenPaper = useCallback(
    (orientation: Orientation) => {
      const module = moduleById(paper?.moduleId ?? '') ?? catalogue[0];
      return buildPaper({
        kind: paper?.kind ?? 'sujet',
        module,
        learner,
        note: results[module.id]?.note,
        structure: settings,
        orientation,
        today: todayText(),
      });
    },
    [paper, learner, results, settings],
  );

  async function mark() {
    if (!quiz || !shell.store) return;
    const module = moduleById(quiz.moduleId);
    if (!module) return;
    const marking = markQuiz({
      module,
      learner,
      questions: quiz.questions,
      answers: quiz.answers,
      stored: results[module.id] ?? null,
      today: todayText(),
      nowMs: nowMs(),
    });
    if (!marking.ok) {
      setMessage(marking.message);
      return;
    }
    try {
      await writeTrainingResult(shell.store, marking.result);
    } catch (error) {
      setMessage(frenchSpacing(`Enregistrement du résultat impossible : ${errorText(error)}`));
      return;
    }
    setResults((r) => ({ ...r, [module.id]: marking.result }));
    setQuiz(null);
    setMessage(marking.message);
  }

  const passed = passedCount(Object.values(results));
  const quizModule = quiz ? moduleById(quiz.moduleId) : undefined;

  return (
    <section class="orvane-formation">
      <h2>Formation officielle — {identity.nom}</h2>
      <p class="orvane-sous-titre">{progressLine(learner, passed, catalogue.length)}</p>
      {message && (
        <div class="orvane-barre-info">
          <p role="status">{message}</p>
          <button type="button" class="orvane-bouton-texte" onClick={() => setMessage('')}>
            Fermer
          </button>
        </div>
      )}
      {quiz && quizModule && (
        <QuizCard
          module={quizModule}
          questions={quiz.questions}
          answers={quiz.answers}
          onAnswer={(question, option) =>
            setQuiz((q) =>
              q ? { ...q, answers: q.answers.map((a, i) => (i === question ? option : a)) } : q,
            )
          }
          onSubject={() => setPaper({ kind: 'sujet', moduleId: quizModule.id })}
          onCancel={() => setQuiz(null)}
          onMark={() => void mark()}
        />
      )}
      <div class="orvane-formation-modules">
        {catalogue.map((module) => {
          const result = results[module.id];
          const badge = moduleBadge(result);
          return (
            <article
              key={module.id}
              class="orvane-carte orvane-formation-module"
              aria-label={module.nom}
            >
              <div class="orvane-formation-entete">
                <h3>{module.nom}</h3>
                <span class={`orvane-pastille orvane-pastille-${badge.couleur}`}>
                  {badge.texte}
                </span>
              </div>
              <p>{moduleCardLine(module, practice[module.id] ?? 0, result)}</p>
              <div class="orvane-boutons">
                <button
                  type="button"
                  class="orvane-bouton"
                  onClick={() => {
                    shell.setTrainingMode(true);
                    shell.openModule(module.id);
                  }}
                >
                  S'entraîner en mode formation
                </button>
                <button
                  type="button"
                  class="orvane-bouton orvane-principal"
                  onClick={() => {
                    setMessage('');
                    const questions = buildQuiz(module);
                    setQuiz({ moduleId: module.id, questions, answers: questions.map(() => null) });
                  }}
                >
                  Passer l'évaluation (/{MAX_SCORE})
                </button>
                <button
                  type="button"
                  class="orvane-bouton"
                  onClick={() => setPaper({ kind: 'sujet', moduleId: module.id })}
                >
                  Sujet PDF
                </button>
                {isPassed(result) && (
                  <>
                    <button
                      type="button"
                      class="orvane-bouton"
                      onClick={() => setPaper({ kind: 'corrige', moduleId: module.id })}
                    >
                      Corrigé PDF
                    </button>
                    <button
                      type="button"
                      class="orvane-bouton"
                      onClick={() =>
                        setTitle(certificateData(module, result, learner, todayText()))
                      }
                    >
                      Certificat officiel
                    </button>
                  </>
                )}
              </div>
            </article>
          );
        })}
      </div>
      {passed === catalogue.length && (
        <article class="orvane-carte orvane-formation-diplome">
          <h3>Diplôme officiel ORVANE de fin de formation acquis</h3>
          <p>
            Tous les {catalogue.length} modules ont atteint le seuil de {PASS_MARK}/{MAX_SCORE}.
          </p>
          <button
            type="button"
            class="orvane-bouton orvane-principal"
            onClick={() => setTitle(diplomaData(learner, todayText(), nowMs()))}
          >
            Ouvrir le diplôme officiel ORVANE
          </button>
        </article>
      )}
      {paper && (
        <DocumentPreview
          build={buildOpenPaper}
          fileName={() => paperFileName(paper.kind, paper.moduleId)}
          startOrientation="portrait"
          messages={PAPER_MESSAGES}
          onClose={() => setPaper(null)}
        />
      )}
      {title && <TitleViewer title={title} structure={settings} onClose={() => setTitle(null)} />}
    </section>
  );
}
