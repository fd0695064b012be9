import { describe, expect, it } from 'vitest';
import { shortLabel } from './shortLabels';

describe('shortLabel', () => {
  it('uses the hand-chosen label of a known key', () => {
    expect(shortLabel('date_versement', 'Date remise')).toBe('Date versement');
  });

  it.each([
    // One case per rewrite rule, in the order the rules run.
    ['Prix unitaire (F CFA)', 'Prix unitaire'],
    ['Motif (précisez la raison)', 'Motif'],
    ['Moyenne indicative / jour ouvre', 'Moyenne / jour ouvré'],
    ['Code (auto)', 'Code'],
    ['Montant (ex. 500)', 'Montant'],
    ['Lot (si connu)', 'Lot'],
    ["Numéro d'ordre", 'N° ordre'],
    ['Numéro de la pièce', 'N° pièce'],
    ['Numero du dossier', 'N° dossier'],
    ['Numéro de compte', 'N° compte'],
    ['Numéro client', 'N° client'],
    ['Date d’expiration du permis', 'Fin permis'],
    ["Date d'expiration de l'assurance", 'Fin assurance'],
    ['Date de mise en service', 'Date service'],
    ['Date prevue de retour', 'Date retour'],
    ['Montant total dû', 'Total dû'],
    ['Montant restant à payer', 'Reste à payer'],
    ['Quantité totale livrée', 'Qté livrée'],
    ['Quantité livrée', 'Qté livrée'],
    ['Nombre total de places', 'Nb places'],
    ['nombre de places', 'Nb places'],
    ["Référence d'achat", 'Réf. achat'],
    ['Reference du contrat', 'Réf. contrat'],
    ['Solde actuellement dû', 'Solde dû'],
    ['Mois concernés', 'Mois'],
    ['Écart constatée', 'Écart'],
    ['Montant enregistré total', 'Montant total'],
    ['Nom   et  prénom', 'Nom et prénom'],
  ])('%j → %j', (base, expected) => {
    expect(shortLabel('cle_libre', base)).toBe(expected);
  });

  it.each([
    ['Précision', 'Précision'],
    ['Concernement', 'Concernement'],
    ['Quantité', 'Quantité'],
    ['Réf. inventaire', 'Réf. inventaire'],
    ['Nom et prénom', 'Nom et prénom'],
    ['Cellule / Quartier', 'Cellule / Quartier'],
  ])('leaves %j alone', (base, expected) => {
    expect(shortLabel('cle_libre', base)).toBe(expected);
  });

  it.each([
    ['(auto)', '(auto)'],
    ['Concernées', 'Concernées'],
  ])(
    'falls back to the base with trimmed connectors when nothing is left: %j',
    (base, expected) => {
      expect(shortLabel('cle_libre', base)).toBe(expected);
    },
  );

  it.each([
    // Longer than 30 with a comma: the part before it, when it has 10 characters or more.
    ['Frais de déplacement, hébergement et repas', 'Frais de déplacement'],
    // A comma part that is too short is kept, and the " et " rule still applies after it.
    ['Frais dus, hébergement et repas des invités', 'Frais dus, hébergement'],
    ['Numéro de', 'N°'],
    // Longer than 32 with " et ": the part before it, when it has 12 characters or more.
    ['Personnes accueillies et orientées vers la cellule', 'Personnes accueillies'],
    [
      'Dons reçus et promesses des fidèles de la paroisse',
      'Dons reçus et promesses des fidèles de la paroisse',
    ],
    [
      'Frais de transport des choristes, et des musiciens invités',
      'Frais de transport des choristes',
    ],
  ])('%j → %j', (base, expected) => {
    expect(shortLabel('cle_libre', base)).toBe(expected);
  });
});
