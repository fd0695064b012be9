import { describe, expect, it } from 'vitest';
import { frenchSpacing as fr } from '../engine/typography';
import { moduleById } from '../modules/catalogue';
import { buildQuiz } from './quiz';
import {
  INCOMPLETE_MESSAGE,
  certificateReference,
  markQuiz,
  passedCount,
  readTrainingResult,
  type Attempt,
  type TrainingResult,
} from './results';

const module2 = moduleById('module2')!;
const questions = buildQuiz(module2);
const right = questions.map((q) => q.bonneIndex);
const wrong = (i: number) => (right[i] + 1) % 3;

/** Answers with the first `k` right and the others wrong. */
const answers = (k: number) => right.map((r, i) => (i < k ? r : wrong(i)));

function attempt(k: number, stored: TrainingResult | null, today: string, nowMs: number): Attempt {
  return {
    module: module2,
    learner: 'Marie Ngoma',
    questions,
    answers: answers(k),
    stored,
    today,
    nowMs,
  };
}

function marked(a: Attempt): TrainingResult {
  const m = markQuiz(a);
  if (!m.ok) throw new Error(m.message);
  return m.result;
}

describe('markQuiz', () => {
  it('refuses an evaluation with a question left unanswered', () => {
    const a = attempt(5, null, '01/03/2026', 1_772_000_001_234);
    expect(markQuiz({ ...a, answers: [...right.slice(0, 4), null] })).toEqual({
      ok: false,
      message: INCOMPLETE_MESSAGE,
    });
    expect(INCOMPLETE_MESSAGE).toBe(
      "Répondez à l'ensemble des 5 questions avant de valider votre évaluation.",
    );
  });

  it('fails at 12/20, then passes at 16/20 with the dates of that day and the first reference', () => {
    const first = markQuiz(attempt(3, null, '01/03/2026', 1_772_000_004_321));
    expect(first).toMatchObject({ ok: true, score: 12, correct: 3 });
    if (!first.ok) return;
    expect(first.message).toBe(
      fr(
        'Note obtenue : 12/20 (3/5). Le seuil requis est de 14/20 — relisez le sujet ou le guide et réessayez.',
      ),
    );
    expect(first.result).toEqual({
      id: 'Marie Ngoma::module2',
      apprenant_id: 'Marie Ngoma',
      module_id: 'module2',
      etat: 'en_cours',
      note: 12,
      reference: 'CERT-SNC-MODULE2-4321',
    });

    const second = markQuiz(attempt(4, first.result, '05/03/2026', 1_772_300_009_999));
    expect(second).toMatchObject({ ok: true, score: 16 });
    if (!second.ok) return;
    expect(second.message).toBe(
      fr(
        'Évaluation réussie pour « Cultes, présences et événements » : 16/20 (4/5 bonnes réponses). Certificat et corrigé officiels débloqués !',
      ),
    );
    expect(second.result).toMatchObject({
      etat: 'reussi',
      note: 16,
      date_reussite: '05/03/2026',
      date_delivrance: '05/03/2026',
      reference: 'CERT-SNC-MODULE2-4321',
    });
  });

  it('keeps the best note and the first pass dates when a later attempt does worse', () => {
    const top = marked(attempt(5, null, '01/03/2026', 1_772_000_000_007));
    expect(top).toMatchObject({ note: 20, etat: 'reussi', date_reussite: '01/03/2026' });
    const low = markQuiz(attempt(2, top, '09/03/2026', 1_772_700_000_555));
    expect(low.ok && low.message).toBe(
      fr(
        'Note obtenue : 8/20 (2/5). Le seuil requis est de 14/20 — relisez le sujet ou le guide et réessayez.',
      ),
    );
    expect(low.ok && low.result).toEqual({ ...top });
    const again = marked(attempt(4, top, '10/03/2026', 1_772_800_000_000));
    expect(again).toMatchObject({
      note: 20,
      date_reussite: '01/03/2026',
      date_delivrance: '01/03/2026',
    });
  });

  it('counts four points a right answer', () => {
    for (let k = 0; k <= 5; k++) {
      const m = markQuiz(attempt(k, null, '01/03/2026', 1));
      expect(m.ok && m.score).toBe(4 * k);
      expect(m.ok && m.result.etat).toBe(4 * k >= 14 ? 'reussi' : 'en_cours');
    }
  });
});

describe('stored results', () => {
  it('takes the last four digits of the time for the reference', () => {
    expect(certificateReference('module5', 1_772_000_000_042)).toBe('CERT-SNC-MODULE5-0042');
  });

  it.each([
    [null],
    ['texte'],
    [{ id: 'a::module1', apprenant_id: 'a', module_id: 'module1', note: '16', reference: 'R' }],
    [{ id: 'a::module1', apprenant_id: 'a', module_id: 'module1', note: 24, reference: 'R' }],
    [{ id: 'a::module1', apprenant_id: 'a', module_id: 'module1', note: 16 }],
  ])('refuses %j', (raw) => {
    expect(readTrainingResult(raw)).toBeNull();
  });

  it('reads a stored result, its state following its note and bad dates dropped', () => {
    expect(
      readTrainingResult({
        id: 'a::module1',
        apprenant_id: 'a',
        module_id: 'module1',
        etat: 'en_cours',
        note: 16,
        reference: 'CERT-SNC-MODULE1-1111',
        date_reussite: '02/03/2026',
        date_delivrance: '2026-03-02',
      }),
    ).toEqual({
      id: 'a::module1',
      apprenant_id: 'a',
      module_id: 'module1',
      etat: 'reussi',
      note: 16,
      reference: 'CERT-SNC-MODULE1-1111',
      date_reussite: '02/03/2026',
    });
  });

  it('counts the modules at or above the pass mark', () => {
    const r = (note: number) => ({ note }) as TrainingResult;
    expect(passedCount([r(14), r(12), r(20), r(0)])).toBe(2);
  });
});
