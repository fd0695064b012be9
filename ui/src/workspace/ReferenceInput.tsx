import { useState } from 'preact/hooks';
import { guillemets } from '../engine/typography';
import {
  isFreeText,
  matchingChoices,
  resolveReference,
  type ReferenceChoice,
  type ReferenceList,
} from './references';

interface Props {
  id: string;
  /** The stored value: a record's code, or a free text. */
  value: string;
  list: ReferenceList;
  /** The noun of one referenced record, as in "Fidèle / Membre". */
  objet: string;
  placeholder?: string;
  invalid: boolean;
  /** The free text the person chose to keep, when there is one. */
  libreAccepte: boolean;
  canCreate: boolean;
  onChange: (value: string) => void;
  onKeepFreeText: (text: string) => void;
  onCreate: (text: string) => void;
}

interface Editing {
  text: string;
  filter: string;
  /** The person typed or moved through the suggestions: Enter then picks. */
  moved: boolean;
  closed: boolean;
}

/**
 * A field that points to another register's record. It stores the record's code and shows
 * "Nom (code)"; typing offers the records whose name or code contains the text, to pick with
 * the mouse, a finger or the arrow keys and Enter. A text that names no record is kept only
 * once the person has chosen to create the record or to keep the free text.
 */
export function ReferenceInput(p: Props) {
  // While the input has the focus: the text as typed, and what filters the suggestions
  // (nothing at first, so that every record is offered).
  const [editing, setEditing] = useState<Editing | null>(null);
  const [active, setActive] = useState(0);
  const shownChoice = p.list.parCode.get(p.value.trim());
  const shown = editing?.text ?? shownChoice?.libelle ?? p.value;
  const suggestions = editing && !editing.closed ? matchingChoices(p.list, editing.filter) : [];
  const open = suggestions.length > 0;
  const listId = `${p.id}-suggestions`;

  const settle = (text: string) => {
    const found = resolveReference(p.list, text);
    p.onChange(
      found.statut === 'fiche' ? found.choix.code : found.statut === 'vide' ? '' : text.trim(),
    );
  };
  const pick = (choice: ReferenceChoice) => {
    p.onChange(choice.code);
    setEditing(null);
  };

  // Not while the person types: the warning would flicker at each keystroke.
  const free = isFreeText(p.list, p.value) && !editing?.moved;
  return (
    <div class="orvane-reference">
      <input
        id={p.id}
        type="text"
        role="combobox"
        autoComplete="off"
        aria-autocomplete="list"
        aria-expanded={open}
        aria-controls={listId}
        aria-activedescendant={open ? `${listId}-${active}` : undefined}
        aria-invalid={p.invalid ? 'true' : undefined}
        class={p.invalid ? 'orvane-champ-erreur' : undefined}
        placeholder={p.placeholder}
        value={shown}
        onFocus={(e) => {
          setEditing({ text: e.currentTarget.value, filter: '', moved: false, closed: false });
          setActive(0);
        }}
        onInput={(e) => {
          const text = e.currentTarget.value;
          setEditing({ text, filter: text, moved: true, closed: false });
          setActive(0);
          settle(text);
        }}
        onBlur={() => {
          if (editing?.moved) settle(editing.text);
          setEditing(null);
        }}
        onKeyDown={(e) => {
          if (!open || !editing) return;
          if (e.key === 'ArrowDown' || e.key === 'ArrowUp') {
            e.preventDefault();
            const step = e.key === 'ArrowDown' ? 1 : -1;
            setActive((a) => (a + step + suggestions.length) % suggestions.length);
            setEditing({ ...editing, moved: true });
          } else if (e.key === 'Enter' && editing.moved) {
            e.preventDefault();
            pick(suggestions[active] ?? suggestions[0]);
          } else if (e.key === 'Escape') {
            // Closes the suggestions only: the form and its dialogs stay.
            e.preventDefault();
            e.stopPropagation();
            setEditing({ ...editing, closed: true });
          }
        }}
      />
      {open && (
        <ul class="orvane-suggestions" role="listbox" id={listId}>
          {suggestions.map((c, i) => (
            <li
              key={c.code}
              id={`${listId}-${i}`}
              role="option"
              aria-selected={i === active}
              class={i === active ? 'actif' : undefined}
              // The input keeps the focus: a press does not blur it before the choice is made.
              onPointerDown={(e) => e.preventDefault()}
              onMouseDown={(e) => e.preventDefault()}
              onClick={() => pick(c)}
            >
              <span class="orvane-suggestion-nom">{c.nom}</span>
              {c.nom !== c.code && <span class="orvane-code">{c.code}</span>}
            </li>
          ))}
        </ul>
      )}
      {free && !p.libreAccepte && (
        <div class="orvane-reference-alerte" role="alert">
          <p>
            {guillemets(p.value.trim())} ne correspond à aucune fiche {p.objet}.
          </p>
          <div class="orvane-boutons">
            {p.canCreate && (
              <button
                type="button"
                class="orvane-bouton orvane-principal"
                onClick={() => p.onCreate(p.value.trim())}
              >
                Créer la fiche
              </button>
            )}
            <button
              type="button"
              class="orvane-bouton"
              onClick={() => p.onKeepFreeText(p.value.trim())}
            >
              Garder le texte libre
            </button>
          </div>
        </div>
      )}
      {free && p.libreAccepte && <p class="orvane-indice">Texte libre, sans fiche {p.objet}.</p>}
    </div>
  );
}
