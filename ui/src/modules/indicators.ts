import type { Indicator } from './types';
import { numberOf } from './values';

type Row = Readonly<Record<string, unknown>>;

/** Sum-type indicators leave out cancelled records. */
const CANCELLED = 'Annulée';

function counted(records: readonly Row[]): readonly Row[] {
  return records.filter((r) => r.statut !== CANCELLED);
}

export function sumOf(libelle: string, cle: string): Indicator {
  return {
    libelle,
    estMontant: true,
    formule: (records) => counted(records).reduce((total, r) => total + numberOf(r[cle]), 0),
  };
}

export function sumWhere(libelle: string, cle: string, keep: (r: Row) => boolean): Indicator {
  return {
    libelle,
    estMontant: true,
    formule: (records) =>
      counted(records)
        .filter(keep)
        .reduce((total, r) => total + numberOf(r[cle]), 0),
  };
}

export function countStatus(libelle: string, statut: string): Indicator {
  return {
    libelle,
    estMontant: false,
    formule: (records) => records.filter((r) => r.statut === statut).length,
  };
}

export function countAll(libelle: string): Indicator {
  return { libelle, estMontant: false, formule: (records) => records.length };
}

/** Cash-box direction: a movement whose type contains "entr" (any case) is an entry. */
export function isEntry(r: Row): boolean {
  return String(r.type_mouvement ?? '')
    .toLowerCase()
    .includes('entr');
}

/** Sum counted positive for the records kept by `positive` and negative for the others. */
export function signedSum(libelle: string, cle: string, positive: (r: Row) => boolean): Indicator {
  return {
    libelle,
    estMontant: true,
    formule: (records) =>
      counted(records).reduce((t, r) => t + (positive(r) ? 1 : -1) * numberOf(r[cle]), 0),
  };
}
