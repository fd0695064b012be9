import { describe, expect, it } from 'vitest';
import { frenchSpacing as fr } from '../../engine/typography';
import { catalogue, moduleById } from '../../modules/catalogue';
import type { ModuleDefinition } from '../../modules/types';
import { readChurchSettings } from '../churchSettings';
import { buildGuide, moduleHelpPage, requiredLabels } from './helpContent';

const module1 = moduleById('module1')!;
const text = (runs: { texte: string }[]) => runs.map((r) => r.texte).join('');

describe('module help page', () => {
  it('lists the ten required labels of module 1 in definition order', () => {
    const labels = requiredLabels(module1);
    expect(labels).toHaveLength(10);
    expect(labels[0]).toBe('Code fidèle');
    expect(labels.slice(1, 3)).toEqual(['Nom et prénom', 'Téléphone']);
    expect(labels[9]).toBe('Statut spirituel');
    expect(labels).toEqual(module1.champs.filter((c) => c.obligatoire).map((c) => c.libelle));
    expect(text(moduleHelpPage(module1).etapes[1])).toBe(
      fr(`Renseignez les champs obligatoires : ${labels.join(', ')}.`),
    );
  });

  it('falls back to the first four labels, and to "Document A4", when the module has none', () => {
    const bare: ModuleDefinition = {
      ...module1,
      champs: module1.champs.map((c) => ({ ...c, obligatoire: false })),
      documents: [],
    };
    expect(requiredLabels(bare)).toEqual(module1.champs.slice(0, 4).map((c) => c.libelle));
    expect(moduleHelpPage(bare).objet).toBe(
      fr('Objet géré : Fidèle / Membre · Document associé : Document A4.'),
    );
  });

  it('names the first document of the module', () => {
    expect(moduleHelpPage(module1)).toMatchObject({
      titre: fr('Module : Fidèles, familles et baptêmes'),
      objet: fr(
        'Objet géré : Fidèle / Membre · Document associé : Registre officiel des fidèles et familles A4.',
      ),
      bouton: 'Ouvrir Fidèles, familles et baptêmes',
    });
  });
});

describe('buildGuide', () => {
  const guide = buildGuide(catalogue, readChurchSettings(undefined), 'landscape', '14/12/2026');

  it('is an unsigned sheet of numbered sections, modules in catalogue order after three', () => {
    expect(guide).toMatchObject({
      titre: "Guide d'utilisation hors ligne — ORVANE Sanctora",
      sousTitre: 'Manuel pratique pas-à-pas · Version 2.1.0',
      reference: 'AIDE-SNC',
      dateDocument: '14/12/2026',
      orientation: 'landscape',
      signable: false,
      entetes: [],
    });
    const titles = guide.sections!.map((s) => s.titre);
    expect(titles).toHaveLength(3 + catalogue.length);
    expect(titles[0]).toBe('1. Travail 100\u00A0% hors ligne et données sur votre appareil');
    expect(titles[2]).toBe('3. Sauvegardes chiffrées et verrouillage par code PIN');
    catalogue.forEach((m, i) =>
      expect(titles[3 + i]).toBe(fr(`${4 + i}. Module : ${m.nom} (${m.objetCentral})`)),
    );
    expect(guide.sections!.slice(0, 3).every((s) => s.encadre === 'simple')).toBe(true);
  });

  it('quotes the first six labels of each module', () => {
    catalogue.forEach((m, i) => {
      const section = guide.sections![3 + i];
      const six = m.champs.slice(0, 6).map((c) => c.libelle);
      expect(section.paragraphes[1]).toBe(fr(`Champs principaux : ${six.join(', ')}.`));
      expect(section.paragraphes[0]).toBe(
        fr(`Document officiel associé : ${m.documents[0]?.nom ?? 'Pièce A4'}.`),
      );
      expect(section.points).toHaveLength(3);
    });
  });
});
