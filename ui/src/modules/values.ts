import { displayDate, now } from '../platform/clock';

/** A stored value read as a number: numbers as they are, numeric texts parsed, anything else 0. */
export function numberOf(value: unknown): number {
  if (typeof value === 'number') return Number.isFinite(value) ? value : 0;
  if (typeof value === 'string' && value.trim() !== '') {
    const n = Number(value.trim());
    return Number.isFinite(n) ? n : 0;
  }
  return 0;
}

/** Automatic code "<PREFIX>-<year>-<last four digits of the millisecond clock>". */
export function autoCode(prefix: string): () => string {
  return () => {
    const d = now();
    return `${prefix}-${d.getFullYear()}-${String(d.getTime()).slice(-4)}`;
  };
}

/** Today's date as "JJ/MM/AAAA". */
export function today(): string {
  return displayDate(now());
}
