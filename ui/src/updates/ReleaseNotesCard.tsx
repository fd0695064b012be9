import { useState } from 'preact/hooks';
import {
  entriesUnderFilter,
  NOTES_FILTERS,
  pointsBadge,
  type ChangeCategory,
  type NotesFilter,
} from './releaseNotes';
import './updates.css';

const CATEGORY_COLOURS: Record<ChangeCategory, string> = {
  Nouveautés: 'orvane-maj-vert',
  Améliorations: 'orvane-maj-bleu',
  Corrections: 'orvane-maj-orange',
};

/** "Journal des nouveautés": the built-in release notes, with their category filter. */
export function ReleaseNotesCard() {
  const [filter, setFilter] = useState<NotesFilter>('Tout');
  const entries = entriesUnderFilter(filter);
  return (
    <section class="orvane-carte" aria-label="Journal des nouveautés">
      <h3>Journal des nouveautés (consultable sans Internet)</h3>
      <div class="orvane-maj-onglets" role="group" aria-label="Filtrer les changements">
        {NOTES_FILTERS.map((f) => (
          <button
            key={f}
            type="button"
            class="orvane-bouton"
            aria-pressed={filter === f}
            onClick={() => setFilter(f)}
          >
            {f}
          </button>
        ))}
      </div>
      {entries.map((entry, index) => (
        <details key={`${filter}-${entry.version}`} class="orvane-maj-version" open={index === 0}>
          <summary>
            <span>
              Version {entry.version} — {entry.date}
              {entry.actuelle ? ' (Version actuelle)' : ''}
            </span>
            <span class={`orvane-badge${entry.actuelle ? ' orvane-maj-vert' : ''}`}>
              {pointsBadge(entry.changements.length)}
            </span>
          </summary>
          <p>{entry.resume}</p>
          <ul>
            {entry.changements.map((change) => (
              <li key={change.texte}>
                <span
                  class={`orvane-badge orvane-maj-categorie ${CATEGORY_COLOURS[change.categorie]}`}
                >
                  {change.categorie}
                </span>
                <span>{change.texte}</span>
              </li>
            ))}
          </ul>
        </details>
      ))}
    </section>
  );
}
