/** The one clock of the interface; tests replace it to freeze or move time. */
let source: () => Date = () => new Date();

export function now(): Date {
  return source();
}

export function nowMs(): number {
  return source().getTime();
}

/** ISO 8601 UTC instant with milliseconds and the suffix Z (24 characters). */
export function nowIso(): string {
  return source().toISOString();
}

/** Replaces the clock; returns a function that puts the previous one back. */
export function setClock(next: () => Date): () => void {
  const previous = source;
  source = next;
  return () => {
    source = previous;
  };
}

/** A date as "JJ/MM/AAAA" in local time. */
export function displayDate(d: Date): string {
  const dd = String(d.getDate()).padStart(2, '0');
  const mm = String(d.getMonth() + 1).padStart(2, '0');
  return `${dd}/${mm}/${String(d.getFullYear()).padStart(4, '0')}`;
}
