import { describe, expect, it } from 'vitest';
import { field } from '../../modules/fields';
import type { FieldDefinition, FieldType } from '../../modules/types';
import { optimisedLabel, optimisedLabels } from './labels';
import { estimateWidthEm } from './text';

const f = (cle: string, libelle: string, type: FieldType = 'texte', obligatoire = true) =>
  field(cle, libelle, type, obligatoire, true);

describe('optimisedLabel', () => {
  it('adds the currency to an amount, FCFA when unset', () => {
    const montant = f('montant_mvt', 'Montant', 'montant');
    expect(optimisedLabel(montant).label).toBe('Montant (FCFA)');
    expect(optimisedLabel(montant, '').label).toBe('Montant (FCFA)');
    expect(optimisedLabel(montant, 'CDF').label).toBe('Montant (CDF)');
    expect(optimisedLabel(montant).largeurEmEstimee).toBe(estimateWidthEm('Montant (FCFA) *'));
  });

  it('counts " *" in the width of required fields only', () => {
    expect(optimisedLabel(f('ville', 'Ville', 'texte', true)).largeurEmEstimee).toBe(2.98);
    expect(optimisedLabel(f('ville', 'Ville', 'texte', false)).largeurEmEstimee).toBe(2.13);
  });

  it('uses the hand-chosen short label of its key', () => {
    const l = optimisedLabel(f('date_versement', 'Date remise', 'date'));
    expect(l.label).toBe('Date versement');
    expect(l.labelComplet).toBe('Date remise');
    expect(l.placeholder).toBe('Saisir date versement');
  });

  it('keeps the first parenthesised note as the hint', () => {
    const l = optimisedLabel(f('date_entree', "Date d'entrée (obligatoire si transfert)", 'date'));
    expect(l.label).toBe("Date d'entrée");
    expect(l.hint).toBe('Obligatoire si transfert');
    expect(l.tooltip).toBe("Date d'entrée (obligatoire si transfert) — Obligatoire si transfert");
  });

  it.each([
    ['a currency note', f('prix', 'Prix (fcfa)', 'montant'), 'Chiffres uniquement (espaces auto)'],
    ['an "auto" note', f('code_x', 'Code (Auto)'), 'Renseigner : code'],
    ['an empty note', f('code_x', 'Code ()'), 'Renseigner : code ()'],
  ])('ignores %s', (_case, field, hint) => {
    expect(optimisedLabel(field).hint).toBe(hint);
  });

  it.each([
    ['an amount', f('prix_unitaire', 'Valeur unitaire', 'montant'), 'Ex. 25 000'],
    ['a computed amount', f('reste_a_payer', 'Reste', 'calcule'), 'Ex. 25 000'],
    ['a kilometre count', f('kilometrage', 'Compteur', 'entier'), 'Ex. 148 200'],
    ['a field labelled in km', f('distance', 'Distance (km)', 'decimal'), 'Ex. 148 200'],
    ['an integer', f('taille_foyer', 'Personnes au foyer', 'entier'), 'Ex. 1'],
    ['a decimal', f('poids', 'Poids', 'decimal'), 'Ex. 10,5'],
    ['a telephone', f('whatsapp_contact', 'WhatsApp', 'texte'), 'Ex. +242 06 123 45 67'],
    ['a text area', f('observations', 'Notes', 'textarea'), 'Précisions ou notes (facultatif)'],
    ['a text', f('nom_complet', 'Nom et prénom'), 'Saisir nom et prénom'],
    ['a select', f('departement', 'Ministère / Groupe', 'select'), 'Saisir ministère / groupe'],
  ])('places a placeholder for %s', (_case, field, placeholder) => {
    expect(optimisedLabel(field).placeholder).toBe(placeholder);
  });

  it.each([
    [
      'an amount',
      f('montant_verse', 'Déjà honoré', 'montant'),
      'Chiffres uniquement (espaces auto)',
    ],
    ['a computed value', f('age_calcule', 'Âge', 'calcule'), 'Calcul automatique en temps réel'],
    ['a select', f('type_culte', 'Type réunion', 'select'), 'Choisir une option'],
    ['a status', f('statut', 'Statut', 'statut'), 'Choisir une option'],
    ['a text area', f('observations', 'Notes', 'textarea'), 'Notes facultatives'],
    ['a text', f('code_fidele', 'Code fidèle'), 'Renseigner : code fidèle'],
    ['a date', f('date_culte', 'Date réunion', 'date'), 'Renseigner : date réunion'],
  ])('gives a hint for %s', (_case, field, hint) => {
    const l = optimisedLabel(field);
    expect(l.hint).toBe(hint);
    expect(l.tooltip).toBe(`${field.libelle} — ${hint}`);
  });

  it('falls back to the key when the label is empty', () => {
    expect(optimisedLabel(f('numero_lot', '   ')).label).toBe('Numero_lot');
  });

  it('does not throw on a definition with missing parts', () => {
    const broken = { cle: 'choix', type: 'select' } as unknown as FieldDefinition;
    const l = optimisedLabel(broken, 'F.CFA (x)');
    expect(l.label).toBe('Choix');
    expect(l.compatibleDemiColonne).toBe(true);
  });
});

describe('optimisedLabels', () => {
  it('shows the full labels of fields whose short labels coincide, case ignored', () => {
    const labels = optimisedLabels([
      f('numero_client', 'Numéro Client'),
      f('ancien_numero', 'Numéro client (si connu)', 'texte', false),
      f('ville', 'Ville'),
    ]);
    expect(labels.map((l) => l.label)).toEqual([
      'Numéro Client',
      'Numéro client (si connu)',
      'Ville',
    ]);
    expect(labels[0].largeurEmEstimee).toBe(estimateWidthEm('Numéro Client *'));
    expect(labels[1].largeurEmEstimee).toBe(estimateWidthEm('Numéro client (si connu)'));
    // Only the label and its width change.
    expect(labels[1].hint).toBe('Si connu');
  });

  it('keeps the currency on amounts that fall back to their full labels', () => {
    const labels = optimisedLabels(
      [
        f('montant_paye', 'Montant total payé', 'montant'),
        f('total_paye', 'Total payé (CDF)', 'montant'),
      ],
      'CDF',
    );
    expect(labels.map((l) => l.label)).toEqual(['Montant total payé (CDF)', 'Total payé (CDF)']);
  });

  it('changes nothing when the labels differ', () => {
    const champs = [f('a', 'Numéro de dossier'), f('b', 'Date de mise en service', 'date')];
    expect(optimisedLabels(champs)).toEqual(champs.map((c) => optimisedLabel(c)));
  });
});
