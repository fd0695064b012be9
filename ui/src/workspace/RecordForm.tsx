import { useEffect, useMemo } from 'preact/hooks';
import { moduleByTable } from '../modules/catalogue';
import type { FieldDefinition, ModuleDefinition } from '../modules/types';
import { fieldContainerProps, formLayout } from '../engine/layout/formLayout';
import { frenchSpacing } from '../engine/typography';
import { FieldInput, type ReferenceProps } from './FieldInput';

interface Props {
  module: ModuleDefinition;
  values: Record<string, unknown>;
  errors: Record<string, string>;
  editing: boolean;
  currency: string;
  /** What a reference field needs to offer its records, by field key. */
  reference: (field: FieldDefinition) => ReferenceProps | undefined;
  /** The field to bring into view and give the focus, with a new number at each request. */
  focusRequest: { cle: string; n: number } | null;
  canPractise: boolean;
  onChange: (cle: string, value: unknown) => void;
  onSave: () => void;
  onCancel: () => void;
  onPractise: () => void;
  onQuickCreate: (cle: string) => void;
  canWrite: boolean;
}

/** The id of a field's input, which its label and the focus after a failed save use. */
export const fieldInputId = (moduleId: string, cle: string) => `champ-${moduleId}-${cle}`;

/** The adaptive form of one record: fields laid out in rows by their width shares. */
export function RecordForm(p: Props) {
  const { module } = p;
  const layout = useMemo(() => formLayout(module.champs, p.currency), [module, p.currency]);

  // After a failed save: the first refused field comes into view (clear of the sticky
  // header, also on phones) and takes the focus.
  useEffect(() => {
    if (!p.focusRequest) return;
    const input = document.getElementById(fieldInputId(module.id, p.focusRequest.cle));
    if (!input) return;
    input.scrollIntoView({ block: 'center' });
    input.focus({ preventScroll: true });
  }, [p.focusRequest]);

  return (
    <section class="orvane-carte orvane-formulaire">
      <h2>
        {p.editing ? 'Modifier' : 'Enregistrer'} — {module.objetCentral}
      </h2>
      {p.canPractise && (
        <button type="button" class="orvane-bouton-texte" onClick={p.onPractise}>
          S'entraîner sur ce formulaire
        </button>
      )}
      <form
        class="orvane-grille-form"
        data-agencement-adaptatif="oui"
        noValidate
        onSubmit={(e) => {
          e.preventDefault();
          p.onSave();
        }}
      >
        {module.champs.map((f, i) => {
          const label = layout[i].label;
          const id = fieldInputId(module.id, f.cle);
          const error = p.errors[f.cle];
          return (
            <div
              key={f.cle}
              class={`orvane-champ orvane-champ-${f.type}${error ? ' orvane-champ-refuse' : ''}`}
              {...fieldContainerProps(layout[i])}
            >
              <label for={id} title={label.tooltip}>
                {label.label}
                {f.obligatoire && <span class="orvane-requis"> *</span>}
                <span class="orvane-aide" title={label.hint} aria-hidden="true">
                  ?
                </span>
              </label>
              <div class="orvane-champ-saisie">
                <FieldInput
                  id={id}
                  field={f}
                  label={label}
                  value={p.values[f.cle]}
                  error={error}
                  currency={p.currency}
                  reference={p.reference(f)}
                  onChange={(v) => p.onChange(f.cle, v)}
                />
                {f.type === 'reference' && p.canWrite && (
                  <button
                    type="button"
                    class="orvane-bouton-creation-rapide"
                    title={`Créer rapidement : ${referenceNoun(f.reference)}`}
                    aria-label={`Créer rapidement : ${referenceNoun(f.reference)}`}
                    onClick={() => p.onQuickCreate(f.cle)}
                  >
                    +
                  </button>
                )}
              </div>
              {label.hint && <p class="orvane-indice">{label.hint}</p>}
              {error && f.type !== 'date' && (
                <p class="orvane-erreur-champ">{frenchSpacing(error)}</p>
              )}
            </div>
          );
        })}
        <div class="orvane-boutons orvane-actions-form">
          <button type="button" class="orvane-bouton" onClick={p.onCancel}>
            Annuler
          </button>
          <button
            type="submit"
            class="orvane-bouton orvane-principal"
            title={`${p.editing ? 'Mettre à jour' : 'Enregistrer'} (Ctrl+S)`}
          >
            {p.editing ? 'Mettre à jour' : 'Enregistrer'}
          </button>
        </div>
      </form>
    </section>
  );
}

function referenceNoun(table: string | undefined): string {
  return (table && moduleByTable(table)?.objetCentral) || '';
}
