import type { FieldDefinition } from '../../modules/types';
import type { OptimisedLabel } from './labels';

/** Width class of a field on phones. */
export type PhoneColumn = 'full' | 'half' | 'third';

type Fit = Pick<OptimisedLabel, 'compatibleDemiColonne' | 'compatibleTiersColonne'>;

/** Three narrow numbers that belong together: percentages, parts, categories or one type. */
function formsTrio(fields: readonly FieldDefinition[]): boolean {
  const keys = fields.map((f) => f.cle.toLowerCase());
  return (
    keys.every((k) => k.includes('pct') || k.includes('pourcent')) ||
    keys.every((k) => k.startsWith('part_')) ||
    /cat_a|cat_b|cat_c/.test(keys.join('')) ||
    fields.every((f) => f.type === fields[0].type)
  );
}

/**
 * The phone width class of each field, in order: three narrow related numbers share a row,
 * two fields that fit a half column share a row, every other field takes the whole width.
 * `fits` gives each field's optimised label (or at least its two compatibility flags).
 */
export function phoneColumns(
  champs: readonly FieldDefinition[],
  fits: readonly Fit[],
): PhoneColumn[] {
  const columns: PhoneColumn[] = champs.map(() => 'full');
  let pending: number | null = null;
  let i = 0;
  while (i < champs.length) {
    const trio = champs.slice(i, i + 3);
    if (
      pending === null &&
      trio.length === 3 &&
      [0, 1, 2].every((k) => fits[i + k]?.compatibleTiersColonne === true) &&
      formsTrio(trio)
    ) {
      columns[i] = columns[i + 1] = columns[i + 2] = 'third';
      i += 3;
      continue;
    }
    if (fits[i]?.compatibleDemiColonne === true) {
      if (pending === null) {
        pending = i;
      } else {
        columns[pending] = columns[i] = 'half';
        pending = null;
      }
    } else {
      // A pending field stays full width, and so does this one.
      pending = null;
    }
    i += 1;
  }
  return columns;
}
