import { isAmountField, readNumber } from '../engine/amounts';
import { todayText } from '../engine/dates';
import { amountInWords } from '../engine/numberWords';
import { withComputedFields } from '../modules/defaults';
import type { ModuleDefinition } from '../modules/types';
import type { ChurchSettings } from '../shell/churchSettings';
import { churchCurrency, documentLabel, documentValue } from './fieldText';
import { orientationLabel } from './geometry';
import { isPaymentDocument } from './paymentDocument';
import type { DocumentDescription, FieldBox, Orientation } from './types';

type Row = Readonly<Record<string, unknown>>;

/** A display text longer than this takes a whole row of the sheet. */
export const LONGEST_BOXED_VALUE = 48;

const RECEIPT_AMOUNT_KEYS = [
  'montant_total',
  'montant_verse',
  'montant_mvt',
  'cout_total',
  'net_a_payer',
  'montant_attendu',
  'montant',
];

/** The record's reference: its first list column's value, else the start of its id. */
export function recordReference(module: ModuleDefinition, record: Row): string {
  const first = module.colonnes[0];
  const value = first === undefined ? undefined : record[first];
  if (value !== null && value !== undefined && String(value).trim() !== '') {
    return String(value).trim();
  }
  return String(record.id ?? '').slice(0, 8);
}

function positiveAmount(value: unknown): number | null {
  const n = readNumber(value);
  return n !== null && n > 0 ? n : null;
}

/** The amount a receipt states: the first known money key holding a positive amount. */
export function receiptAmount(module: ModuleDefinition, record: Row): number | null {
  const amountFields = module.champs.filter((f) => isAmountField(f.cle, f.type));
  for (const key of RECEIPT_AMOUNT_KEYS) {
    const field = amountFields.find((f) => f.cle === key);
    const amount = field ? positiveAmount(record[key]) : null;
    if (amount !== null) return amount;
  }
  for (const field of amountFields) {
    const amount = positiveAmount(record[field.cle]);
    if (amount !== null) return amount;
  }
  return null;
}

export interface SheetRequest {
  module: ModuleDefinition;
  structure: ChurchSettings;
  record: Row;
  titre: string;
  orientation: Orientation;
}

/** The sheet of one record: one box per field, and the amount in words on a receipt. */
export function buildRecordSheet({
  module,
  structure,
  record,
  titre,
  orientation,
}: SheetRequest): DocumentDescription {
  const full = withComputedFields(module, record);
  const pairesFiche: FieldBox[] = module.champs.map((field) => {
    const valeur = documentValue(field, full[field.cle], structure);
    return {
      libelle: documentLabel(field),
      valeur,
      estMontant: isAmountField(field.cle, field.type),
      pleineLargeur: field.type === 'textarea' || valeur.length > LONGEST_BOXED_VALUE,
    };
  });
  const description: DocumentDescription = {
    titre,
    sousTitre: `${module.nom} — Document officiel ${orientationLabel(orientation)}`,
    reference: recordReference(module, full),
    dateDocument: todayText(),
    structure,
    orientation,
    pairesFiche,
    entetes: [],
    lignes: [],
    signable: true,
  };
  if (isPaymentDocument(`${module.objetCentral} ${titre}`, module.table)) {
    const amount = receiptAmount(module, full);
    if (amount !== null) {
      description.mentionSommeEnLettres = amountInWords(amount, churchCurrency(structure));
    }
  }
  return description;
}
