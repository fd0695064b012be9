import type { HorizontalAlign, ResolvedAlignment } from './types';
import type { TablePrefs } from './tableAlignmentPrefs';

export const HEADER_ROW = '__header__';

const NUMERIC_TYPES = ['montant', 'decimal', 'entier'];
const COMPUTED_NUMERIC_KEYS = [
  'total',
  'reste',
  'valeur',
  'montant',
  'cout',
  'recette',
  'solde',
  'net',
  'brut',
  'prix',
  'part',
  'ecart',
  'arriere',
  'avance',
  'moyenne',
  'note',
  'taux',
  'qte',
  'quantite',
  'nb',
  'nombre',
];
const OTHER_NUMERIC_KEYS = [
  'montant',
  'prix',
  'total',
  'reste',
  'solde',
  'tarif',
  'cout',
  'recette',
  'salaire',
  'frais',
  'ecolage',
  'acompte',
  'versement',
  'qte',
  'quantite',
  'moyenne',
];
const CENTRED_PREFIXES = [
  'code',
  'ref',
  'reference',
  'numero',
  'num',
  'matricule',
  'immatriculation',
  'prefixe',
  'identifiant',
];
const CENTRED_PARTS = ['date', 'statut', 'etat'];

const containsAny = (text: string, parts: readonly string[]) => parts.some((p) => text.includes(p));

/** The natural alignment of a column: numbers right, dates, codes and statuses centred. */
export function defaultAlignment(key: string, type: string): HorizontalAlign {
  const k = key.toLowerCase();
  const t = type.toLowerCase();
  if (NUMERIC_TYPES.includes(t)) return 'right';
  if (containsAny(k, t === 'calcule' ? COMPUTED_NUMERIC_KEYS : OTHER_NUMERIC_KEYS)) return 'right';
  const trimmed = k.trim();
  if (t === 'date' || t === 'statut') return 'center';
  if (CENTRED_PREFIXES.some((p) => trimmed.startsWith(p))) return 'center';
  if (/^id(?![a-z0-9])/.test(trimmed)) return 'center';
  if (containsAny(k, CENTRED_PARTS)) return 'center';
  return 'left';
}

/** A cell's alignment: its own entry, else its column's, else the defaults. */
export function resolveCellAlignment(
  prefs: TablePrefs,
  rowId: string,
  key: string,
  type: string,
): ResolvedAlignment {
  const cell = prefs.cellules[`${rowId}::${key}`] ?? {};
  const column = prefs.colonnes[key] ?? {};
  return {
    h: cell.h ?? column.h ?? defaultAlignment(key, type),
    v: cell.v ?? column.v ?? 'middle',
    pad: cell.pad ?? column.pad ?? prefs.densiteGlobale ?? 'normal',
  };
}
