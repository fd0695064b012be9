import type { FieldDefinition } from '../../modules/types';
import { longestOptionLength } from './compatibility';
import { hasWord } from './text';

/** Width profile of a field on wide screens. */
export type WidthProfile = 'pleine_largeur' | 'etendu' | 'genereux' | 'modere' | 'compact';

/** Weight of each profile when a row shares its width. */
export const PROFILE_WEIGHT: Readonly<Record<WidthProfile, number>> = {
  pleine_largeur: 100,
  etendu: 40,
  genereux: 30,
  modere: 20,
  compact: 10,
};

const FULL_WIDTH_KEYS = [
  'observation',
  'commentaire',
  'remarque',
  'note_long',
  'notelong',
  'notes_long',
  'noteslong',
  'description_long',
  'descriptionlong',
  'protocole',
  'programme_detail',
  'programmedetail',
  'consignes',
  'bibliographie',
];

const COMPACT_KEYS = new Set([
  'age',
  'coefficient',
  'coef',
  'credit',
  'credits',
  'credit_ects',
  'credits_ects',
  'credit_valides',
  'credits_valides',
  'seuil',
  'seuil_alerte',
  'seuil_mini',
  'quantite',
  'quantite_stock',
  'qte',
  'effectif',
  'effectif_presents',
  'nouveaux_visiteurs',
  'taille_foyer',
  'duree',
  'duree_jours',
  'duree_minutes',
  'heures',
  'heures_prevues',
  'temps_compose',
  'note',
  'note_obtenue',
  'note_visee',
  'taux',
  'pourcent',
  'pourcentage',
  'rang',
  'etage',
  'places',
  'chambres',
  'pax',
  'score',
  'code_postal',
  'cp',
]);

const COUNT_KEY = /^(?:nb|nombre)_[\p{L}\p{N}_]*$/u;

/** Numbers that are amounts, years or measures keep a wider cell. */
const WIDE_NUMBER_KEYS = [
  'kilometr',
  'compteur',
  'annee',
  'surface',
  'superficie',
  'montant',
  'prix',
  'cout',
  'valeur',
  'budget',
  'solde',
  'reste',
  'verse',
  'attendu',
  'salaire',
  'loyer',
  'taxe',
];

const IDENTIFIER_KEY = /^(?:code|ref|reference|numero|num|matricule)(?:_|$)/;

const WIDE_PERSON_KEYS = [
  'nom_complet',
  'nom_prenom',
  'client_nom',
  'patient_nom',
  'conducteur_nom',
  'nom_patient',
  'nom_client',
  'nom_fidele',
  'nom_organisme',
  'nom_structure',
  'signataire_nom',
  'chauffeur',
  'beneficiaire',
  'employe',
  'salarie',
  'fidele',
  'responsable',
  'prescripteur',
  'enseignant',
  'designation',
  'intitule',
  'libelle',
  'motif',
  'sujet',
  'theme',
  'objet',
  'formation',
  'matiere',
  'medicament',
  'article',
  'prestation',
  'evenement',
  'email',
  'courriel',
];

const PLACE_KEYS = [
  'adresse',
  'rue',
  'avenue',
  'boulevard',
  'voie',
  'lieu',
  'emplacement',
  'etablissement',
  'universite',
  'centre',
  'organisme',
  'prestataire',
  'fournisseur',
  'grossiste',
  'bailleur',
  'compagnie',
  'hotel',
  'destination',
  'consulat',
  'departement',
  'ministere',
  'classe_therapeutique',
  'categorie',
  'rubrique',
  'poste',
  'volet',
  'bloc',
  'service',
  'guichet',
  'chapitre',
  'procedure',
  'itineraire',
  'trajet',
  'bien',
  'logement',
  'immeuble',
  'fonction',
  'signataire_fonction',
  'mutuelle',
  'entite',
];

const MODERATE_KEYS = [
  'ville',
  'commune',
  'localite',
  'quartier',
  'cellule',
  'pays',
  'zone',
  'telephone',
  'tel',
  'whatsapp',
  'date',
  'statut',
  'etat',
  'mode_',
  'sens',
  'type_',
  'session',
  'serie',
  'niveau',
  'salle',
  'amphi',
  'rayon',
  'creneau',
  'plaque',
  'immatriculation',
  'lot',
  'code',
  'ref',
  'reference',
  'numero',
  'num',
  'matricule',
  'civilite',
  'sexe',
  'genre',
  'pin',
  'identifiant',
  'kilometr',
  'surface',
  'superficie',
];

const MODERATE_LABEL_WORDS = ['ville', 'commune', 'localité', 'téléphone'];

const MODERATE_TYPES = new Set(['date', 'montant', 'calcule', 'statut', 'booleen']);

const containsAny = (key: string, parts: readonly string[]) => parts.some((p) => key.includes(p));

/** The width profile of a field: the first rule that applies wins. */
export function desktopProfile(field: FieldDefinition): WidthProfile {
  const key = field.cle.toLowerCase();
  const label = typeof field.libelle === 'string' ? field.libelle : '';
  const type: string = field.type;
  if (type === 'textarea' || containsAny(key, FULL_WIDTH_KEYS)) return 'pleine_largeur';
  if (COMPACT_KEYS.has(key) || COUNT_KEY.test(key)) return 'compact';
  if (hasWord(label, 'âge') || hasWord(label, 'age')) return 'compact';
  if ((type === 'entier' || type === 'decimal') && !containsAny(key, WIDE_NUMBER_KEYS)) {
    return 'compact';
  }
  if (MODERATE_TYPES.has(type)) return 'modere';
  if (IDENTIFIER_KEY.test(key) || type === 'reference') return 'modere';
  if (type === 'select') {
    return longestOptionLength(field) > 24 || containsAny(key, PLACE_KEYS) ? 'genereux' : 'modere';
  }
  if (containsAny(key, WIDE_PERSON_KEYS) || label.toLowerCase().includes('nom complet')) {
    return 'etendu';
  }
  if (containsAny(key, PLACE_KEYS) || hasWord(label, 'adresse')) return 'genereux';
  if (containsAny(key, MODERATE_KEYS) || MODERATE_LABEL_WORDS.some((w) => hasWord(label, w))) {
    return 'modere';
  }
  if (field.court === true) return 'modere';
  return 'genereux';
}
