import { useState } from 'preact/hooks';
import type { FieldDefinition } from '../modules/types';
import { formatFieldValue, formatNumberInput, parseNumberInput } from '../engine/amounts';
import type { OptimisedLabel } from '../engine/layout/labels';
import { DateField } from './DateField';

interface Props {
  id: string;
  field: FieldDefinition;
  label: OptimisedLabel;
  value: unknown;
  error?: string;
  currency: string;
  suggestions: readonly string[];
  onChange: (value: unknown) => void;
}

const TELEPHONE = /telephone|tel|whatsapp/;

function NumberInput({ id, field, label, value, onChange }: Props) {
  // While focused the input keeps the text as typed ("12," on the way to "12,5").
  const [typed, setTyped] = useState<string | null>(null);
  const decimals = field.type === 'decimal';
  return (
    <input
      id={id}
      type="text"
      inputMode={decimals ? 'decimal' : 'numeric'}
      placeholder={label.placeholder}
      value={typed ?? formatNumberInput(value, field.type, false)}
      onFocus={(e) => {
        // Tab (or a select-all) selects the grouped text once the focus event is over: the
        // plain text replaces it after that, keeping a whole selection, so that typing
        // replaces the old amount instead of joining it ("193500" + "2000" → "1935002000").
        const input = e.currentTarget;
        const text = formatNumberInput(value, field.type, true);
        queueMicrotask(() => {
          if (document.activeElement !== input) return;
          const wholeSelected =
            input.value !== '' &&
            input.selectionStart === 0 &&
            input.selectionEnd === input.value.length;
          input.value = text;
          if (wholeSelected) input.select();
          setTyped(text);
        });
      }}
      onBlur={() => setTyped(null)}
      onInput={(e) => {
        setTyped(e.currentTarget.value);
        onChange(parseNumberInput(e.currentTarget.value, decimals));
      }}
    />
  );
}

/** The input of one form field, by its type. */
export function FieldInput(props: Props) {
  const { id, field, label, value, error, currency, suggestions, onChange } = props;
  const text = value === null || value === undefined ? '' : String(value);
  switch (field.type) {
    case 'select':
    case 'statut':
      return (
        <select id={id} value={text} onChange={(e) => onChange(e.currentTarget.value)}>
          <option value="">Sélectionner...</option>
          {(field.options ?? []).map((o) => (
            <option key={o} value={o}>
              {o}
            </option>
          ))}
        </select>
      );
    case 'textarea':
      return (
        <textarea
          id={id}
          rows={3}
          placeholder={label.placeholder}
          value={text}
          onInput={(e) => onChange(e.currentTarget.value)}
        />
      );
    case 'calcule':
      return (
        <input id={id} type="text" readOnly value={formatFieldValue(field, value, currency)} />
      );
    case 'date':
      return (
        <DateField
          id={id}
          libelle={field.libelle}
          value={text}
          required={field.obligatoire}
          externalError={error}
          onChange={onChange}
        />
      );
    case 'entier':
    case 'decimal':
    case 'montant':
      return <NumberInput {...props} />;
    default: {
      const listId = field.type === 'reference' ? `${id}-suggestions` : undefined;
      return (
        <>
          <input
            id={id}
            type={TELEPHONE.test(field.cle) ? 'tel' : 'text'}
            inputMode={TELEPHONE.test(field.cle) ? 'tel' : undefined}
            class={field.auto ? 'orvane-valeur-auto' : undefined}
            placeholder={label.placeholder}
            list={listId}
            value={text}
            onInput={(e) => onChange(e.currentTarget.value)}
          />
          {listId && (
            <datalist id={listId}>
              {suggestions.map((s) => (
                <option key={s} value={s} />
              ))}
            </datalist>
          )}
        </>
      );
    }
  }
}
