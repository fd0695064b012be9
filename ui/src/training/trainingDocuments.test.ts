import { describe, expect, it } from 'vitest';
import { frenchSpacing as fr } from '../engine/typography';
import { moduleById } from '../modules/catalogue';
import { readChurchSettings } from '../shell/churchSettings';
import { buildQuiz } from './quiz';
import { buildPaper, paperFileName } from './trainingDocuments';

const module4 = moduleById('module4')!;
const base = {
  module: module4,
  learner: 'Awa Diallo',
  structure: readChurchSettings(undefined),
  orientation: 'portrait' as const,
  today: '12/03/2026',
};

describe('subject and answer key', () => {
  it('prints the subject with empty boxes and no answer', () => {
    const d = buildPaper({ ...base, kind: 'sujet' });
    expect(d).toMatchObject({
      titre: "Sujet d'évaluation officielle — Matériel, sono et biens d'église",
      sousTitre: 'ORVANE Sanctora · Formation hors ligne certifiante',
      reference: 'SUJ-SNC-MODULE4',
      dateDocument: '12/03/2026',
      entetes: [],
      signable: false,
    });
    const [instructions, ...questions] = d.sections!;
    expect(instructions).toEqual({
      titre: "Consignes de l'évaluation (/20)",
      paragraphes: [
        fr(
          "Apprenant : Awa Diallo · Module : Matériel, sono et biens d'église (Équipement église).",
        ),
        fr(
          'Cochez une seule réponse par question (5 questions × 4 points = 20 points, seuil de réussite : 14/20).',
        ),
      ],
      encadre: 'simple',
    });
    expect(questions).toHaveLength(5);
    const quiz = buildQuiz(module4);
    questions.forEach((s, i) => {
      expect(s.titre).toBe(fr(`Question ${i + 1}/5 — ${quiz[i].enonce}`));
      expect(s.points).toEqual(quiz[i].options.map((o) => `[ ] ${o}`));
      expect(s.paragraphes).toEqual([]);
      expect(s.encadre).toBeUndefined();
    });
    expect(JSON.stringify(d)).not.toContain('[X]');
  });

  it('prints the answer key with the right option ticked and explained', () => {
    const d = buildPaper({ ...base, kind: 'corrige', note: 16 });
    expect(d.titre).toBe("Corrigé officiel d'évaluation — Matériel, sono et biens d'église");
    expect(d.reference).toBe('CORR-SNC-MODULE4');
    expect(d.sections![0].paragraphes[1]).toBe(
      fr('Note validée : 16/20 (seuil officiel : 14/20 — 4 points par bonne réponse).'),
    );
    const quiz = buildQuiz(module4);
    d.sections!.slice(1).forEach((s, i) => {
      const q = quiz[i];
      expect(s.encadre).toBe('juridique');
      expect(s.points!.filter((p) => p.startsWith('[X] '))).toEqual([
        `[X] ${q.options[q.bonneIndex]}`,
      ]);
      expect(s.paragraphes).toEqual([
        fr(`Bonne réponse : ${q.options[q.bonneIndex]}`),
        fr(`Explication : ${q.explication}`),
      ]);
    });
    expect(buildPaper({ ...base, kind: 'corrige' }).sections![0].paragraphes[1]).toContain(
      'Note validée : 14/20'.replace(' :', '\u00A0:'),
    );
  });

  it('names the files by kind and module', () => {
    expect(paperFileName('sujet', 'module4')).toBe('sujet-module4-snc.pdf');
    expect(paperFileName('corrige', 'module1')).toBe('corrige-module1-snc.pdf');
  });
});
