import { useEffect, useState } from 'preact/hooks';
import { Icon } from '../shell/Icon';
import type { ConflictChoice, ConflictEntry } from './conflictQueue';
import {
  comparedFields,
  conflictTitle,
  moduleName,
  shownVersion,
  sourceBadge,
} from './conflictTable';
import './conflicts.css';

interface Props {
  /** The open conflicts; the dialog shows the first. */
  entries: readonly ConflictEntry[];
  /** Applies a choice; the first entry leaves the queue only when this answers true. */
  onChoose: (entry: ConflictEntry, choice: ConflictChoice) => Promise<boolean>;
  /** "Reporter": every open conflict is put aside. */
  onPostpone: () => void;
}

/** The comparison of a record changed on two devices, and the choice of the version to keep. */
export function ConflictDialog({ entries, onChoose, onPostpone }: Props) {
  const [busy, setBusy] = useState(false);
  const entry = entries[0];

  useEffect(() => {
    const onKey = (e: KeyboardEvent) => {
      if (e.key === 'Escape' && !busy) onPostpone();
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, [busy, onPostpone]);

  if (!entry) return null;

  async function choose(choice: ConflictChoice) {
    if (busy) return;
    setBusy(true);
    try {
      await onChoose(entry, choice);
    } finally {
      setBusy(false);
    }
  }

  return (
    <div class="orvane-voile">
      <div
        class="orvane-dialogue orvane-conflit"
        role="dialog"
        aria-modal="true"
        aria-label="Résolution de conflit de synchronisation"
      >
        <div class="orvane-conflit-tete">
          <h2>{conflictTitle(entries.length)}</h2>
          <button type="button" class="orvane-bouton" disabled={busy} onClick={onPostpone}>
            <Icon name="fermer" size={18} /> Reporter
          </button>
        </div>
        <p class="orvane-conflit-ligne">
          Module&nbsp;: {moduleName(entry.table)} · Fiche {entry.id.slice(0, 12)} ·{' '}
          <span class={`orvane-conflit-badge ${entry.source}`}>{sourceBadge(entry)}</span>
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
                <th scope="col">Ma version locale (v{shownVersion(entry.local)})</th>
                <th scope="col">Version distante / Maître (v{shownVersion(entry.distant)})</th>
              </tr>
            </thead>
            <tbody>
              {comparedFields(entry).map((row) => (
                <tr key={row.cle} class={row.differe ? 'orvane-conflit-differe' : undefined}>
                  <th scope="row">{row.libelle}</th>
                  <td>{row.local}</td>
                  <td>{row.distant}</td>
                </tr>
              ))}
            </tbody>
          </table>
        </div>
        <div class="orvane-boutons">
          <button
            type="button"
            class="orvane-bouton"
            disabled={busy}
            onClick={() => void choose('distant')}
          >
            <Icon name="importer" size={18} /> Prendre la version distante
          </button>
          <button
            type="button"
            class="orvane-bouton orvane-principal"
            disabled={busy}
            onClick={() => void choose('local')}
          >
            <Icon name="check" size={18} /> Garder ma version locale
          </button>
        </div>
      </div>
    </div>
  );
}
