import { useRef } from 'preact/hooks';
import { pinDigits } from '../pinInput';

interface Props {
  code: string;
  onChange: (code: string) => void;
  busy: boolean;
  /** Checks the code; answers whether it was refused, so that the field takes the focus. */
  onSubmit: () => Promise<boolean>;
}

/** "Vérifier un code d'invitation (15 minutes)" on the main device. */
export function CodeCheckForm({ code, onChange, busy, onSubmit }: Props) {
  const input = useRef<HTMLInputElement>(null);
  async function submit(e: Event) {
    e.preventDefault();
    if (busy) return;
    if (await onSubmit()) input.current?.focus();
  }
  return (
    <form class="orvane-carte orvane-equipe-carte" onSubmit={submit} noValidate>
      <h3 id="equipe-code-titre">Vérifier un code d'invitation (15 minutes)</h3>
      <div class="orvane-rangee orvane-code-rangee">
        <input
          ref={input}
          aria-labelledby="equipe-code-titre"
          placeholder="Code à 6 chiffres"
          inputMode="numeric"
          autoComplete="off"
          maxLength={6}
          value={code}
          onInput={(e) => {
            const digits = pinDigits(e.currentTarget.value);
            e.currentTarget.value = digits;
            onChange(digits);
          }}
        />
        <button type="submit" class="orvane-bouton orvane-principal" disabled={busy}>
          Valider l'invitation
        </button>
      </div>
    </form>
  );
}
