import { useState } from 'preact/hooks';
import type { FieldDefinition } from '../modules/types';
import { formatFieldValue, formatNumberInput, parseNumberInput } from '../engine/amounts';
import type { OptimisedLabel } from '../engine/layout/labels';
import { DateField } from './DateField';
import { ReferenceInput } from './ReferenceInput';
import type { ReferenceList } from './references';

/** What a reference field needs beside its value: the records it may point to. */
export interface ReferenceProps {
  list: ReferenceList;
  objet: string;
  libreAccepte: boolean;
  canCreate: boolean;
  onKeepFreeText: (text: string) => void;
  onCreate: (text: string) => void;
}

interface Props {
  id: string;
  field: FieldDefinition;
  label: OptimisedLabel;
  value: unknown;
  error?: string;
  currency: string;
  reference?: ReferenceProps;
  onChange: (value: unknown) => void;
}

/** The marks of an input whose value was refused: outlined, and told to assistive tools. */
const invalidProps = (error: string | undefined) =>
  error
    ? { 'aria-invalid': 'true' as const, class: 'orvane-champ-erreur' }
    : { 'aria-invalid': undefined, class: undefined };

const TELEPHONE = /telephone|tel|whatsapp/;

function NumberInput({ id, field, label, value, error, onChange }: Props) {
  // While focused the input keeps the text as typed ("12," on the way to "12,5").
  const [typed, setTyped] = useState<string | null>(null);
  const decimals = field.type === 'decimal';
  return (
    <input
      id={id}
      type="text"
      inputMode={decimals ? 'decimal' : 'numeric'}
      placeholder={label.placeholder}
      {...invalidProps(error)}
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
  const { id, field, label, value, error, currency, reference, onChange } = props;
  const text = value === null || value === undefined ? '' : String(value);
  switch (field.type) {
    case 'select':
    case 'statut':
      return (
        <select
          id={id}
          value={text}
          {...invalidProps(error)}
          onChange={(e) => onChange(e.currentTarget.value)}
        >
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
          {...invalidProps(error)}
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
    case 'reference':
      if (reference) {
        return (
          <ReferenceInput
            id={id}
            value={text}
            list={reference.list}
            objet={reference.objet}
            placeholder={label.placeholder}
            invalid={error !== undefined}
            libreAccepte={reference.libreAccepte}
            canCreate={reference.canCreate}
            onChange={onChange}
            onKeepFreeText={reference.onKeepFreeText}
            onCreate={reference.onCreate}
          />
        );
      }
      return <TextInput {...props} text={text} />;
    default:
      return <TextInput {...props} text={text} />;
  }
}

function TextInput({ id, field, label, error, text, onChange }: Props & { text: string }) {
  const telephone = TELEPHONE.test(field.cle);
  const invalid = invalidProps(error);
  return (
    <input
      id={id}
      type={telephone ? 'tel' : 'text'}
      list={undefined}
      inputMode={telephone ? 'tel' : undefined}
      class={
        [field.auto ? 'orvane-valeur-auto' : '', invalid.class ?? ''].join(' ').trim() || undefined
      }
      aria-invalid={invalid['aria-invalid']}
      placeholder={label.placeholder}
      value={text}
      onInput={(e) => onChange(e.currentTarget.value)}
    />
  );
}
