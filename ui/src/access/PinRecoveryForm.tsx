import { useEffect, useLayoutEffect, useRef, useState } from 'preact/hooks';
import { frenchSpacing } from '../engine/typography';
import type { UserAccount } from './account';
import type { PinResetAnswer } from './pinRecovery';
import { RecoveryCodeCard } from './RecoveryCodeCard';

type Field = 'code' | 'pin' | 'confirmation';

interface Props {
  account: UserAccount;
  onReset: (
    account: UserAccount,
    code: string,
    pin: string,
    confirmation: string,
  ) => Promise<PinResetAnswer>;
  onCancel: () => void;
  onUnlock: (account: UserAccount) => void;
}

/**
 * "Code PIN oublié ?": the owner types the recovery code and a new PIN twice. The new PIN
 * opens the session at once, after the new recovery code has been shown.
 */
export function PinRecoveryForm({ account, onReset, onCancel, onUnlock }: Props) {
  const [code, setCode] = useState('');
  const [pin, setPin] = useState('');
  const [confirmation, setConfirmation] = useState('');
  const [error, setError] = useState<{ champ: Field; message: string } | null>(null);
  const [busy, setBusy] = useState(false);
  const [done, setDone] = useState<{ compte: UserAccount; codeSecours: string } | null>(null);
  const inputs = {
    code: useRef<HTMLInputElement>(null),
    pin: useRef<HTMLInputElement>(null),
    confirmation: useRef<HTMLInputElement>(null),
  };
  useLayoutEffect(() => inputs.code.current?.focus(), []);
  useEffect(() => {
    if (error) inputs[error.champ].current?.focus();
  }, [error]);

  if (done)
    return <RecoveryCodeCard code={done.codeSecours} onDone={() => onUnlock(done.compte)} />;

  async function submit(e: Event) {
    e.preventDefault();
    if (busy) return;
    setBusy(true);
    try {
      const answer = await onReset(account, code, pin, confirmation);
      if (answer.ok) setDone({ compte: answer.compte, codeSecours: answer.codeSecours });
      else setError({ champ: answer.champ, message: answer.message });
    } finally {
      setBusy(false);
    }
  }

  const mark = (champ: Field) =>
    error?.champ === champ
      ? { 'aria-invalid': 'true' as const, class: 'orvane-champ-erreur' }
      : { 'aria-invalid': undefined, class: undefined };
  const typed = (set: (v: string) => void) => (e: Event) => {
    set((e.currentTarget as HTMLInputElement).value);
    setError(null);
  };
  return (
    <div class="orvane-centre">
      <form class="orvane-carte orvane-verrou" noValidate onSubmit={submit}>
        <h1>Code PIN oublié</h1>
        <p class="orvane-sous-titre">
          Compte {account.nom_complet} ({account.identifiant})&nbsp;: saisissez le code de secours
          remis à l'installation, puis votre nouveau code PIN deux fois.
        </p>
        <label>
          Code de secours *
          <input
            ref={inputs.code}
            autoComplete="off"
            autoCapitalize="characters"
            spellcheck={false}
            placeholder="XXXX-XXXX-XXXX-XXXX"
            value={code}
            {...mark('code')}
            onInput={typed(setCode)}
          />
        </label>
        <label>
          Nouveau code PIN (6 chiffres) *
          <input
            ref={inputs.pin}
            type="password"
            inputMode="numeric"
            autoComplete="new-password"
            value={pin}
            {...mark('pin')}
            onInput={typed(setPin)}
          />
        </label>
        <label>
          Confirmer le nouveau code PIN *
          <input
            ref={inputs.confirmation}
            type="password"
            inputMode="numeric"
            autoComplete="new-password"
            value={confirmation}
            {...mark('confirmation')}
            onInput={typed(setConfirmation)}
          />
        </label>
        {error && (
          <p class="orvane-erreur orvane-message-verrou" role="alert">
            {frenchSpacing(error.message)}
          </p>
        )}
        <div class="orvane-boutons">
          <button type="button" class="orvane-bouton" onClick={onCancel}>
            Annuler
          </button>
          <button type="submit" class="orvane-bouton orvane-principal" disabled={busy}>
            {busy ? 'Vérification...' : 'Remplacer le code PIN'}
          </button>
        </div>
      </form>
    </div>
  );
}
