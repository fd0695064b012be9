import { RECOMMENDED_ORIENTATION, orientationShortLabel } from './geometry';
import type { DocumentType, Orientation } from './types';
import './orientationSelector.css';

interface Props {
  type: DocumentType;
  value: Orientation;
  onChange: (orientation: Orientation) => void;
  compact?: boolean;
}

const CHOICES: readonly Orientation[] = ['portrait', 'landscape'];

/** Portrait or landscape for one document type; the caller decides whether to store it. */
export function OrientationSelector({ type, value, onChange, compact = false }: Props) {
  return (
    <div
      class="orvane-orientation"
      role="radiogroup"
      aria-label="Orientation du document A4 (impression et PDF)"
    >
      <span class="orvane-orientation-libelle">Orientation :</span>
      {CHOICES.map((o) => (
        <button
          key={o}
          type="button"
          role="radio"
          aria-checked={value === o}
          class={`orvane-bouton${value === o ? ' orvane-principal' : ''}`}
          onClick={() => onChange(o)}
        >
          {orientationShortLabel(o)}
        </button>
      ))}
      {compact ? null : (
        <span class="orvane-orientation-conseil">
          (Recommandé : {orientationShortLabel(RECOMMENDED_ORIENTATION[type])})
        </span>
      )}
    </div>
  );
}
