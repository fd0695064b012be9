import { useMemo } from 'preact/hooks';
import type { ModuleDefinition } from '../modules/types';
import { optimisedLabels } from '../engine/layout/labels';
import { Dialog } from './Dialogs';
import { FieldInput } from './FieldInput';
import { quickCreationFields } from './formCheck';

interface Props {
  module: ModuleDefinition;
  values: Record<string, unknown>;
  error: string | null;
  currency: string;
  onChange: (cle: string, value: unknown) => void;
  onCreate: () => void;
  onClose: () => void;
}

/** Creates a record of a referenced register without leaving the current form. */
export function QuickCreateDialog({ module, values, error, currency, ...p }: Props) {
  const fields = useMemo(() => quickCreationFields(module), [module]);
  const labels = useMemo(() => optimisedLabels(fields, currency), [fields, currency]);
  return (
    <Dialog
      title={`Création rapide — ${module.objetCentral}`}
      labelledBy="orvane-creation-rapide"
      onClose={p.onClose}
    >
      <button type="button" class="orvane-bouton-texte orvane-fermer" onClick={p.onClose}>
        Fermer
      </button>
      <div class="orvane-creation-rapide-champs">
        {fields.map((f, i) => {
          const id = `rapide-${module.id}-${f.cle}`;
          return (
            <div class="orvane-champ" key={f.cle}>
              <label for={id}>
                {labels[i].label}
                {f.obligatoire && <span class="orvane-requis"> *</span>}
              </label>
              {f.type === 'select' || f.type === 'statut' ? (
                <select
                  id={id}
                  value={String(values[f.cle] ?? '')}
                  onChange={(e) => p.onChange(f.cle, e.currentTarget.value)}
                >
                  {(f.options ?? []).map((o) => (
                    <option key={o} value={o}>
                      {o}
                    </option>
                  ))}
                </select>
              ) : (
                <FieldInput
                  id={id}
                  field={f}
                  label={labels[i]}
                  value={values[f.cle]}
                  currency={currency}
                  onChange={(v) => p.onChange(f.cle, v)}
                />
              )}
            </div>
          );
        })}
      </div>
      {error && (
        <p class="orvane-erreur" role="alert">
          {error}
        </p>
      )}
      <div class="orvane-boutons">
        <button type="button" class="orvane-bouton" onClick={p.onClose}>
          Annuler
        </button>
        <button type="button" class="orvane-bouton orvane-principal" onClick={p.onCreate}>
          Créer et sélectionner
        </button>
      </div>
    </Dialog>
  );
}
