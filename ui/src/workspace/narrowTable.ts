import type { FieldDefinition, ModuleDefinition } from '../modules/types';
import { isAmountField } from '../engine/amounts';

/** The three columns of the phone list (see the rule in the comments below). */
export function narrowColumns(module: ModuleDefinition): string[] {
  const byKey = new Map(module.champs.map((f) => [f.cle, f]));
  const columns = module.colonnes;
  if (columns.length === 0) return [];
  const first = columns[0];
  const status = columns.find((c) => byKey.get(c)?.type === 'statut');
  const amount = columns.slice(1).find((c) => {
    const f = byKey.get(c);
    return f !== undefined && isAmountField(f.cle, f.type);
  });
  const room = status ? 2 : 3;
  const chosen = [first];
  for (const c of columns.slice(1)) {
    if (chosen.length >= room) break;
    if (c === status || c === amount) continue;
    chosen.push(c);
  }
  if (amount) {
    if (chosen.length < room) chosen.push(amount);
    else if (chosen.length >= 2) chosen[chosen.length - 1] = amount;
    else chosen.push(amount);
  }
  if (status) chosen.push(status);
  return chosen;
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
