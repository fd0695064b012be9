import type { FieldDefinition } from '../../modules/types';
import { isAmountField } from '../amounts';
import { fitsHalfColumn, fitsThirdColumn } from './compatibility';
import { BLANK_RUN, PARENTHESISED_CURRENCY, currencyLabel, withCurrencySuffix } from './currency';
import { shortLabel } from './shortLabels';
import { capitalise, estimateWidthEm, hasWord, trimConnectors } from './text';

/** What a form shows around one field's input. */
export interface OptimisedLabel {
  /** Short label; amount fields end with " (<currency>)". */
  label: string;
  /** The field's `libelle` as it is. */
  labelComplet: string;
  placeholder: string;
  hint: string;
  /** "<libelle> — <hint>". */
  tooltip: string;
  /** Estimated width of the label, followed by " *" when required, in em. */
  largeurEmEstimee: number;
  /** May share a phone row with one other field. */
  compatibleDemiColonne: boolean;
  /** May share a phone row with two other fields. */
  compatibleTiersColonne: boolean;
}

/** Example number shown in telephone inputs. */
export const EXAMPLE_TELEPHONE = '+242 06 123 45 67';

const CURRENCY_NOTES = new Set(['fcfa', 'xaf', 'xof', 'cdf', 'auto']);
const TELEPHONE_KEY = /telephone|tel|whatsapp/;

function isKilometreField(key: string, label: string): boolean {
  const named = key.includes('kilometr') || label.toLowerCase().includes('kilometr');
  const km = hasWord(key, 'km') || hasWord(label, 'km');
  return (named || km) && !/tarif|prix|cout|montant/.test(key);
}

function placeholderOf(field: FieldDefinition, isAmount: boolean, short: string, full: string) {
  const key = field.cle.toLowerCase();
  if (isAmount) return 'Ex. 25 000';
  if (isKilometreField(key, full)) return 'Ex. 148 200';
  if (field.type === 'entier') return 'Ex. 1';
  if (field.type === 'decimal') return 'Ex. 10,5';
  if (TELEPHONE_KEY.test(key)) return `Ex. ${EXAMPLE_TELEPHONE}`;
  if (field.type === 'textarea') return 'Précisions ou notes (facultatif)';
  return `Saisir ${short.toLowerCase()}`;
}

function hintOf(field: FieldDefinition, isAmount: boolean, short: string, note: string) {
  if (note !== '' && !CURRENCY_NOTES.has(note.toLowerCase())) return capitalise(note);
  if (isAmount) return 'Chiffres uniquement (espaces auto)';
  if (field.type === 'calcule') return 'Calcul automatique en temps réel';
  if (field.type === 'select' || field.type === 'statut') return 'Choisir une option';
  if (field.type === 'textarea') return 'Notes facultatives';
  return `Renseigner : ${short.toLowerCase()}`;
}

/** Label width as the form shows it, with " *" after a required field's label. */
function labelWidth(label: string, required: boolean): number {
  return estimateWidthEm(required ? `${label} *` : label);
}

/** The field's full label: its `libelle` trimmed, or its key when it has none. */
function fullLabelOf(field: FieldDefinition): string {
  const libelle = typeof field.libelle === 'string' ? field.libelle.trim() : '';
  return libelle === '' ? field.cle.trim() : libelle;
}

/** The optimised label of one field, for the church's currency ("FCFA" when unset). */
export function optimisedLabel(field: FieldDefinition, devise?: string | null): OptimisedLabel {
  const currency = currencyLabel(devise);
  const full = fullLabelOf(field);
  const note = (/\(([^)]*)\)/.exec(full)?.[1] ?? '').trim();
  const base = full.replace(new RegExp(`${BLANK_RUN}${PARENTHESISED_CURRENCY}`, 'giu'), '').trim();
  const short = shortLabel(field.cle, base);
  const isAmount = isAmountField(field.cle, field.type);
  const label = withCurrencySuffix(short, isAmount, currency);
  const width = labelWidth(label, field.obligatoire === true);
  const half = fitsHalfColumn(field, width);
  const hint = hintOf(field, isAmount, short, note);
  const libelle = typeof field.libelle === 'string' ? field.libelle : full;
  return {
    label,
    labelComplet: libelle,
    placeholder: placeholderOf(field, isAmount, short, full),
    hint,
    tooltip: `${libelle} — ${hint}`,
    largeurEmEstimee: width,
    compatibleDemiColonne: half,
    compatibleTiersColonne: fitsThirdColumn(field, width, half),
  };
}

/**
 * The optimised labels of a form's fields, in field order. Fields whose short labels
 * coincide (case ignored) all show their full labels instead, so that none is ambiguous.
 */
export function optimisedLabels(
  champs: readonly FieldDefinition[],
  devise?: string | null,
): OptimisedLabel[] {
  const currency = currencyLabel(devise);
  const labels = champs.map((f) => optimisedLabel(f, currency));
  const counts = new Map<string, number>();
  for (const l of labels) {
    const k = l.label.toLowerCase();
    counts.set(k, (counts.get(k) ?? 0) + 1);
  }
  return labels.map((l, i) => {
    if ((counts.get(l.label.toLowerCase()) ?? 0) < 2) return l;
    const field = champs[i];
    const label = withCurrencySuffix(
      trimConnectors(fullLabelOf(field)),
      isAmountField(field.cle, field.type),
      currency,
    );
    return { ...l, label, largeurEmEstimee: labelWidth(label, field.obligatoire === true) };
  });
}
