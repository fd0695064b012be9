import { useMemo } from 'preact/hooks';
import { moduleByTable } from '../modules/catalogue';
import type { ModuleDefinition } from '../modules/types';
import { fieldContainerProps, formLayout } from '../engine/layout/formLayout';
import { FieldInput } from './FieldInput';

interface Props {
  module: ModuleDefinition;
  values: Record<string, unknown>;
  errors: Record<string, string>;
  editing: boolean;
  currency: string;
  suggestions: (table: string) => string[];
  canPractise: boolean;
  onChange: (cle: string, value: unknown) => void;
  onSave: () => void;
  onCancel: () => void;
  onPractise: () => void;
  onQuickCreate: (cle: string) => void;
  canWrite: boolean;
}

/** The adaptive form of one record: fields laid out in rows by their width shares. */
export function RecordForm(p: Props) {
  const { module } = p;
  const layout = useMemo(() => formLayout(module.champs, p.currency), [module, p.currency]);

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
        onSubmit={(e) => {
          e.preventDefault();
          p.onSave();
        }}
      >
        {module.champs.map((f, i) => {
          const label = layout[i].label;
          const id = `champ-${module.id}-${f.cle}`;
          const error = p.errors[f.cle];
          return (
            <div
              key={f.cle}
              class={`orvane-champ orvane-champ-${f.type}`}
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
                  suggestions={f.reference ? p.suggestions(f.reference) : []}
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
              {error && f.type !== 'date' && <p class="orvane-erreur-champ">{error}</p>}
            </div>
          );
        })}
        <div class="orvane-boutons orvane-actions-form">
          <button type="button" class="orvane-bouton" onClick={p.onCancel}>
            Annuler
          </button>
          <button type="submit" class="orvane-bouton orvane-principal">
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
