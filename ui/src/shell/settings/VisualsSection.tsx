import { useRef, useState } from 'preact/hooks';
import { pageImageDecoder } from '../../platform/imageDecoding';
import type { ShellContext } from '../shellContext';
import { IMAGE_ACCEPT, importImage } from './imageImport';
import {
  IMAGE_IMPORTED,
  MANUSCRIPT_MESSAGE,
  VISUAL_ROWS,
  backToManuscript,
  withImage,
  type VisualRow,
} from './settingsText';

function VisualRowView({ shell, row }: { shell: ShellContext; row: VisualRow }) {
  const input = useRef<HTMLInputElement>(null);
  const [busy, setBusy] = useState(false);
  const s = shell.settings;
  const image = s[row.image];

  async function chosen(event: Event) {
    const target = event.currentTarget as HTMLInputElement;
    const file = target.files?.[0];
    target.value = '';
    if (!file) return;
    setBusy(true);
    try {
      const result = await importImage(file, pageImageDecoder);
      if (!result.ok) shell.showMessage(result.message);
      else await shell.saveSettings(withImage(shell.settings, row, result.dataUrl), IMAGE_IMPORTED);
    } finally {
      setBusy(false);
    }
  }

  return (
    <div class="orvane-visuel">
      <button
        type="button"
        class="orvane-bouton"
        disabled={busy}
        onClick={() => input.current?.click()}
      >
        {row.bouton}
      </button>
      <input
        ref={input}
        type="file"
        accept={IMAGE_ACCEPT}
        hidden
        aria-label={row.bouton}
        onChange={(event) => void chosen(event)}
      />
      <label class="orvane-case">
        <input
          type="checkbox"
          checked={s[row.drapeau]}
          onChange={(event) =>
            void shell.saveSettings({
              ...shell.settings,
              [row.drapeau]: (event.currentTarget as HTMLInputElement).checked,
            })
          }
        />
        {row.caseACocher}
      </label>
      {image && (
        <img
          class="orvane-visuel-apercu"
          src={image}
          alt={row.alt}
          style={{ maxWidth: `${row.largeurApercu}px` }}
        />
      )}
    </div>
  );
}

/** The church's logo, signature and stamp, and whether documents print them. */
export function VisualsSection({ shell }: { shell: ShellContext }) {
  return (
    <div
      class="orvane-carte orvane-parametres-carte"
      role="group"
      aria-labelledby="parametres-visuels"
    >
      <h3 id="parametres-visuels">
        Logo, signature et cachet client sur vos documents A4 (UNI-17)
      </h3>
      {VISUAL_ROWS.map((row) => (
        <VisualRowView key={row.image} shell={shell} row={row} />
      ))}
      <div class="orvane-boutons">
        <button
          type="button"
          class="orvane-bouton"
          onClick={() =>
            void shell.saveSettings(backToManuscript(shell.settings), MANUSCRIPT_MESSAGE)
          }
        >
          Retour au manuscrit
        </button>
      </div>
    </div>
  );
}
