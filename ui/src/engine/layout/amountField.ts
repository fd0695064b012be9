import type { FieldType } from '../../modules/types';

const NEVER_AMOUNT = [
  'pct',
  'pourcent',
  'taux',
  'nb_',
  'nombre_',
  'quantite',
  'qte',
  'duree',
  'mois',
  'jour',
  'heure',
  'age',
  'note',
  'score',
  'km',
  'kilometr',
  'annee',
];

const AMOUNT_WORDS = [
  'montant',
  'solde',
  'total',
  'verse',
  'attendu',
  'arriere',
  'avance',
  'cout',
  'prix',
  'valeur',
  'recette',
  'charge',
  'benefice',
  'marge',
  'reste',
  'acompte',
  'tarif',
  'frais',
  'cotisation',
  'offrande',
  'dime',
  'loyer',
  'salaire',
  'caution',
  'plafond',
  'contrib',
  'part_proprietaire',
  'part_conducteur',
  'part_chauffeur',
  'part_controleur',
  'penalite',
  'amende',
];

/** True when a field holds money: every "montant", and numbers whose key names money. */
export function isAmountField(key: string, type: FieldType | string): boolean {
  if (type === 'montant') return true;
  const k = key.toLowerCase();
  if (NEVER_AMOUNT.some((w) => k.includes(w))) return false;
  if (type !== 'calcule' && type !== 'entier' && type !== 'decimal') return false;
  return AMOUNT_WORDS.some((w) => k.includes(w));
}
