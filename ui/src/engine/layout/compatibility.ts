import type { FieldDefinition } from '../../modules/types';

const LONG_TEXT_KEYS = [
  'nom_complet',
  'conducteur_nom',
  'client_nom',
  'patient_nom',
  'beneficiaire',
  'prestataire',
  'fournisseur',
  'adresse',
  'designation',
  'intitule',
  'objet',
  'motif',
  'marque_modele',
  'conditions',
  'observations',
  'commentaire',
  'description',
  'historique',
  'circonstances',
];

const SHORT_TEXT_KEY_STARTS = [
  'code',
  'ref',
  'reference',
  'numero',
  'num',
  'matricule',
  'immatriculation',
  'plaque',
  'permis',
  'chassis',
  'telephone',
  'tel',
  'whatsapp',
  'heure',
  'creneau',
  'ville',
  'commune',
  'quartier',
  'lieu',
  'salle',
  'lot',
  'categorie',
  'serie',
  'session',
  'genre',
  'sexe',
  'civilite',
  'pin',
];

const SHORT_TEXT_KEY_PARTS = [
  'telephone',
  'tel',
  'whatsapp',
  'immatriculation',
  'permis',
  'heure',
  'code',
  'numero',
  'matricule',
];

/** May a text field share a phone row: short by its key, its automatic value or its flag. */
export function isShortText(field: FieldDefinition): boolean {
  if (field.type === 'reference' || field.type === 'textarea') return false;
  const key = field.cle.toLowerCase();
  if (LONG_TEXT_KEYS.some((w) => key.includes(w))) return false;
  if (typeof field.auto === 'function') return true;
  if (SHORT_TEXT_KEY_STARTS.some((w) => key.startsWith(w))) return true;
  if (SHORT_TEXT_KEY_PARTS.some((w) => key.includes(w))) return true;
  return field.court === true;
}

const NUMERIC_TYPES = new Set(['decimal', 'entier', 'montant', 'calcule']);
const HALF_TYPES = new Set(['date', 'montant', 'entier', 'decimal', 'calcule', 'statut']);
const WIDE_SELECT_KEYS = [
  'pays',
  'devise',
  'modalite',
  'mode_calcul',
  'type_contrat',
  'type_dossier',
  'nature_piece',
];

/** Length of the longest option of a drop-down, 0 without options. */
export function longestOptionLength(field: FieldDefinition): number {
  const options = Array.isArray(field.options) ? field.options : [];
  return options.reduce((longest, o) => Math.max(longest, String(o).length), 0);
}

/** May the field share a phone row with one other field. */
export function fitsHalfColumn(field: FieldDefinition, widthEm: number): boolean {
  if (widthEm > 9.6 || field.type === 'reference' || field.type === 'textarea') return false;
  if (HALF_TYPES.has(field.type)) return true;
  if (field.type === 'select') {
    const key = field.cle.toLowerCase();
    return longestOptionLength(field) <= 24 && !WIDE_SELECT_KEYS.some((w) => key.includes(w));
  }
  return field.type === 'texte' && isShortText(field);
}

/** May the field share a phone row with two others. */
export function fitsThirdColumn(
  field: FieldDefinition,
  widthEm: number,
  fitsHalf: boolean,
): boolean {
  return fitsHalf && NUMERIC_TYPES.has(field.type) && widthEm <= 6.8;
}
