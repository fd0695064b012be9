import { useState } from 'preact/hooks';
import { Icon } from '../shell/Icon';
import type { ConflictChoice, ConflictEntry } from './conflicts';
import {
  columnHeads,
  conflictLine,
  conflictRows,
  conflictTitle,
  sourceBadge,
} from './conflictRows';
import { useEscape } from './useEscape';

interface Props {
  /** The first conflict of the queue. */
  entry: ConflictEntry;
  /** The length of the queue. */
  remaining: number;
  /** Applies a choice; answers an error to show, or null when it was applied. */
  onChoose: (entry: ConflictEntry, choice: ConflictChoice) => Promise<string | null>;
  /** Puts every pending conflict aside. */
  onPostpone: () => void;
}

/** The side-by-side comparison of one record changed on two devices, and the choice. */
export function ConflictDialog({ entry, remaining, onChoose, onPostpone }: Props) {
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState('');
  const [localHead, distantHead] = columnHeads(entry);
  const rows = conflictRows(entry);

  useEscape(() => {
    if (!busy) onPostpone();
  });

  async function choose(choice: ConflictChoice) {
    if (busy) return;
    setBusy(true);
    setError('');
    const failure = await onChoose(entry, choice);
    setBusy(false);
    if (failure !== null) setError(failure);
  }

  return (
    <div class="orvane-voile">
      <div
        class="orvane-dialogue orvane-conflit"
        role="dialog"
        aria-modal="true"
        aria-label="Résolution de conflit de synchronisation"
        aria-busy={busy}
      >
        <div class="orvane-conflit-tete">
          <h2>{conflictTitle(remaining)}</h2>
          <button type="button" class="orvane-bouton" disabled={busy} onClick={onPostpone}>
            <Icon name="fermer" size={18} />
            Reporter
          </button>
        </div>
        <p class="orvane-conflit-ligne">
          {conflictLine(entry)}
          <span class={`orvane-conflit-badge orvane-conflit-${entry.source}`}>
            {sourceBadge(entry.source)}
          </span>
        </p>
        <p>
          Cette fiche a été modifiée en parallèle sur deux appareils. Comparez les champs ci-dessous
          et choisissez la version à conserver&nbsp;: aucune donnée n'est écrasée silencieusement.
        </p>
        <div class="orvane-conflit-defilement">
          <table class="orvane-conflit-table">
            <thead>
              <tr>
                <th scope="col">Champ</th>
                <th scope="col">{localHead}</th>
                <th scope="col">{distantHead}</th>
              </tr>
            </thead>
            <tbody>
              {rows.map((row) => (
                <tr
                  key={row.cle}
                  class={row.differe ? 'orvane-conflit-difference' : undefined}
                  data-cle={row.cle}
                >
                  <th scope="row">{row.libelle}</th>
                  <td>{row.local}</td>
                  <td>{row.distant}</td>
                </tr>
              ))}
            </tbody>
          </table>
        </div>
        {error && (
          <p class="orvane-erreur" role="alert">
            {error}
          </p>
        )}
        <div class="orvane-boutons orvane-conflit-choix">
          <button
            type="button"
            class="orvane-bouton"
            disabled={busy}
            onClick={() => void choose('distant')}
          >
            <Icon name="importer" size={18} />
            Prendre la version distante
          </button>
          <button
            type="button"
            class="orvane-bouton orvane-principal"
            disabled={busy}
            onClick={() => void choose('local')}
          >
            <Icon name="check" size={18} />
            Garder ma version locale
          </button>
        </div>
      </div>
    </div>
  );
}
