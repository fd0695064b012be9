import { useState } from 'preact/hooks';
import { OrientationSelector } from '../../documents/OrientationSelector';
import {
  readOrientations,
  resetOrientations,
  storeOrientation,
} from '../../documents/orientationPrefs';
import type { ShellContext } from '../shellContext';
import { ORIENTATIONS_RESET, ORIENTATION_ROWS, orientationSaved } from './settingsText';

/** The orientation each kind of document starts in, kept on this device. */
export function OrientationSection({ shell }: { shell: ShellContext }) {
  // Read when the screen opens: a choice made beside a document since then shows here.
  const [prefs, setPrefs] = useState(() => readOrientations());
  return (
    <div
      class="orvane-carte orvane-parametres-carte"
      role="group"
      aria-labelledby="parametres-orientation"
    >
      <h3 id="parametres-orientation">Orientation par défaut des impressions et exports PDF</h3>
      <p class="orvane-sous-titre">
        Choisissez l'orientation mémorisée (Portrait ou Paysage) pour vos impressions directes et
        fichiers PDF. Vous pouvez aussi la modifier à tout moment juste avant d'imprimer ou
        d'exporter.
      </p>
      {ORIENTATION_ROWS.map((row) => (
        <div key={row.type} class="orvane-orientation-ligne" role="group" aria-label={row.libelle}>
          <span class="orvane-orientation-titre">{row.libelle}</span>
          <OrientationSelector
            type={row.type}
            value={prefs[row.type]}
            onChange={(orientation) => {
              setPrefs(storeOrientation(row.type, orientation));
              shell.showMessage(orientationSaved(row.quoi, orientation));
            }}
          />
        </div>
      ))}
      <div class="orvane-boutons">
        <button
          type="button"
          class="orvane-bouton"
          onClick={() => {
            setPrefs(resetOrientations());
            shell.showMessage(ORIENTATIONS_RESET);
          }}
        >
          Rétablir les recommandations (Portrait / Paysage)
        </button>
      </div>
    </div>
  );
}
