import type { Orientation } from './types';

export type FitMode = 'width' | 'page' | 'manual';

export const MIN_ZOOM = 0.2;
export const MAX_ZOOM = 2;
export const ZOOM_STEP = 0.12;
/** A computed zoom this close to the current one is not applied, so that layouts settle. */
export const ZOOM_TOLERANCE = 0.004;

/** The sheet at 96 pixels per inch: its width, and its least height. */
export const SHEET_SIZE: Readonly<Record<Orientation, { width: number; minHeight: number }>> = {
  portrait: { width: 794, minHeight: 1123 },
  landscape: { width: 1123, minHeight: 794 },
};

const round = (value: number, decimals: number) => {
  const scale = 10 ** decimals;
  // The small nudge keeps sums such as 0.6045 + 0.12 from rounding down.
  return Math.round(value * scale + 1e-6) / scale;
};

export function clampZoom(zoom: number): number {
  return Math.min(MAX_ZOOM, Math.max(MIN_ZOOM, zoom));
}

export interface Size {
  width: number;
  height: number;
}

/** The zoom a fit mode asks for; `null` in manual mode. */
export function fitZoom(mode: FitMode, stage: Size, sheet: Size): number | null {
  if (mode === 'manual') return null;
  const width = Math.max(240, stage.width - 20);
  const height = Math.max(240, stage.height - 20);
  const byWidth = width / sheet.width;
  const ratio = mode === 'width' ? byWidth : Math.min(byWidth, height / sheet.height);
  return round(Math.min(1, ratio), 4);
}

/** The zoom to apply after a computation: unchanged when the difference is negligible. */
export function settleZoom(current: number, computed: number | null): number {
  if (computed === null) return current;
  const next = clampZoom(computed);
  return Math.abs(next - current) <= ZOOM_TOLERANCE + 1e-9 ? current : next;
}

/** "−" and "+": one step down or up, within the bounds. */
export function stepZoom(current: number, direction: -1 | 1): number {
  return clampZoom(round(current + direction * ZOOM_STEP, 3));
}

/** "60 %": the zoom as the zoom bar shows it. */
export function zoomText(zoom: number): string {
  return `${Math.round(zoom * 100)} %`;
}
