import { isAmountField, readNumber } from '../engine/amounts';
import type { FieldDefinition, ModuleDefinition } from '../modules/types';

type Row = Readonly<Record<string, unknown>>;

const isAmount = (f: FieldDefinition | undefined) =>
  f !== undefined && isAmountField(f.cle, f.type);

/**
 * The columns of the list on a wide screen: the module's list columns, then what a person
 * needs to check the work when they are not among them: the main amount (the first amount
 * field) and the status.
 */
export function wideColumns(module: ModuleDefinition): string[] {
  const byKey = new Map(module.champs.map((f) => [f.cle, f]));
  const columns = module.colonnes.slice(0, 6);
  if (!columns.some((c) => isAmount(byKey.get(c)))) {
    const amount = module.champs.find((f) => f.type === 'montant');
    if (amount) columns.push(amount.cle);
  }
  const status = module.champs.find((f) => f.type === 'statut');
  if (status && !columns.includes(status.cle)) columns.push(status.cle);
  return columns;
}

/** The three columns of the list on a phone. */
export function phoneColumns(module: ModuleDefinition): string[] {
  return [...(module.colonnesTelephone ?? module.colonnes.slice(0, 3))];
}

export type CellAlign = 'left' | 'center' | 'right';

/** Numbers to the right, statuses and dates centred, the rest to the left. */
export function narrowAlignment(field: FieldDefinition | undefined): CellAlign {
  if (!field) return 'left';
  if (field.type === 'entier' || field.type === 'decimal' || isAmountField(field.cle, field.type)) {
    return 'right';
  }
  if (field.type === 'statut' || field.type === 'date') return 'center';
  return 'left';
}

/**
 * The total of an amount column, to the hundredth: the plain sum, or for an amount that
 * counts in or out (a cash operation) the balance of the signed amounts.
 */
export function columnTotal(field: FieldDefinition, records: readonly Row[]): number {
  const sum = records.reduce(
    (total, r) => total + (field.signe?.(r) ?? 1) * (readNumber(r[field.cle]) ?? 0),
    0,
  );
  return Math.round(sum * 100) / 100;
}

/** The heading of the totals row: "Solde (n)" when a shown amount is signed, else "Total (n)". */
export function totalsHeading(fields: readonly FieldDefinition[], count: number): string {
  return `${fields.some((f) => f.signe) ? 'Solde' : 'Total'} (${count})`;
}

/** Below this window width, lists show the three phone columns. */
const NARROW_WIDTH = 640;

export const isNarrowWindow = () =>
  typeof window !== 'undefined' && window.innerWidth < NARROW_WIDTH;
