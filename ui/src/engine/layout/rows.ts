import type { FieldDefinition } from '../../modules/types';
import { PROFILE_WEIGHT, desktopProfile, type WidthProfile } from './profiles';

/** Where one field sits on wide screens. */
export interface DesktopFieldLayout {
  cle: string;
  profil: WidthProfile;
  poidsBase: number;
  /** Width share in its row, whole percent. */
  pourcentage: number;
  /** Row number from 0. */
  ligneIndex: number;
}

const MAX_PER_ROW = 4;
const FULL_WEIGHT = 100;
const MIN_SHARE = 10;

const sum = (values: readonly number[]) => values.reduce((a, b) => a + b, 0);

/** Groups weights into rows in order: at most four a row, a full-width field alone. */
export function groupRows(weights: readonly number[]): number[][] {
  const rows: number[][] = [];
  let row: number[] = [];
  let rowSum = 0;
  const close = () => {
    if (row.length > 0) rows.push(row);
    row = [];
    rowSum = 0;
  };
  weights.forEach((weight, index) => {
    if (weight >= FULL_WEIGHT) {
      close();
      rows.push([index]);
      return;
    }
    if (row.length > 0 && (rowSum + weight > FULL_WEIGHT || row.length >= MAX_PER_ROW)) close();
    row.push(index);
    rowSum += weight;
  });
  close();
  return rows;
}

/**
 * Avoids a lone narrow field on its own row: it joins the row above when that row has
 * room, or else takes the last field of the row above as its companion.
 * Rows hold field indexes into `weights`; the rows are changed in place and returned.
 */
export function rebalanceRows(rows: number[][], weights: readonly number[]): number[][] {
  let r = 1;
  while (r < rows.length) {
    const row = rows[r];
    const previous = rows[r - 1];
    const lone = row.length === 1 && weights[row[0]] <= 30;
    if (lone && weights[previous[0]] < FULL_WEIGHT) {
      const previousSum = sum(previous.map((i) => weights[i]));
      if (previous.length < MAX_PER_ROW && previousSum + weights[row[0]] <= 115) {
        previous.push(row[0]);
        rows.splice(r, 1);
        continue;
      }
      if (previous.length >= 2) row.unshift(previous.pop() as number);
    }
    r += 1;
  }
  return rows;
}

/** Whole-percent width shares of one row's fields, from their weights. */
export function rowShares(weights: readonly number[]): number[] {
  const n = weights.length;
  if (n === 0) return [];
  if (n === 1) return [100];
  const total = sum(weights);
  if (total === 100) return [...weights];
  if (total === 0) {
    const each = Math.floor(100 / n);
    return weights.map((_, i) => (i === 0 ? each + (100 - each * n) : each));
  }
  // Ratios are kept as whole quotient and remainder of weight × 100 / total, so that
  // equal fractional parts compare equal.
  const remainders = weights.map((w) => (w * 100) % total);
  const shares = weights.map((w, i) =>
    Math.max(MIN_SHARE, Math.round((w * 100 - remainders[i]) / total)),
  );
  let missing = 100 - sum(shares);
  if (missing > 0) {
    const order = weights
      .map((_, i) => i)
      .sort((a, b) => remainders[b] - remainders[a] || weights[b] - weights[a] || a - b);
    for (let k = 0; missing > 0; k += 1, missing -= 1) shares[order[k % n]] += 1;
  } else if (missing < 0) {
    for (let pass = 0; pass < 4 && missing < 0; pass += 1) {
      const order = shares.map((_, i) => i).sort((a, b) => shares[b] - shares[a] || a - b);
      for (const i of order) {
        if (missing >= 0) break;
        if (shares[i] > MIN_SHARE) {
          shares[i] -= 1;
          missing += 1;
        }
      }
    }
  }
  return shares;
}

/** The wide-screen layout of a form: profile, weight, row and share of each field, in order. */
export function desktopLayout(champs: readonly FieldDefinition[]): DesktopFieldLayout[] {
  const profiles = champs.map(desktopProfile);
  const weights = profiles.map((p) => PROFILE_WEIGHT[p]);
  const rows = rebalanceRows(groupRows(weights), weights);
  const result: DesktopFieldLayout[] = new Array(champs.length);
  rows.forEach((row, ligneIndex) => {
    const shares = rowShares(row.map((i) => weights[i]));
    row.forEach((i, position) => {
      result[i] = {
        cle: champs[i].cle,
        profil: profiles[i],
        poidsBase: weights[i],
        pourcentage: shares[position],
        ligneIndex,
      };
    });
  });
  return result;
}
