/** Megabytes of a byte count (1 Mo = 1 048 576 octets). */
export function megabytes(bytes: number): number {
  return bytes / 1048576;
}

/** "12,34" : two decimals with the French decimal comma. */
export function twoDecimals(value: number): string {
  return value.toFixed(2).replace('.', ',');
}

/** The progress figures under the bar: "40 %" plus " (1,25 Mo / 3,00 Mo)" once data arrived. */
export function progressFigures(pct: number, receivedMb: number, totalMb: number): string {
  const percent = `${Math.round(pct)}\u00a0%`;
  if (receivedMb <= 0) return percent;
  const total = totalMb > 0 ? ` / ${twoDecimals(totalMb)}\u00a0Mo` : '';
  return `${percent} (${twoDecimals(receivedMb)}\u00a0Mo${total})`;
}

/** The width of the progress bar: the percentage, at least 2 %. */
export function barWidth(pct: number): string {
  return `${Math.min(100, Math.max(2, pct))}%`;
}
