import { useLayoutEffect, useRef, useState } from 'preact/hooks';
import type { UserAccount } from './account';
import {
  accountToCheck,
  initialIdentifier,
  offeredAccounts,
  pinStatusLine,
  pressKey,
  WRONG_PIN,
  type KeypadKey,
} from './lockCheck';
import { pinDigits, PIN_LENGTH } from './pinInput';
import { hashSecret } from './secretHash';
import { damagedAccountsMessage } from './damagedAccounts';
import { PinRecoveryForm } from './PinRecoveryForm';
import type { PinResetAnswer } from './pinRecovery';

interface Props {
  accounts: readonly UserAccount[];
  reason: string;
  /** Rows of the accounts table that are not usable accounts. */
  damaged?: number;
  onUnlock: (account: UserAccount) => void;
  /** Sets a new PIN with the owner's recovery code (absent where no store is at hand). */
  onResetPin?: (
    account: UserAccount,
    code: string,
    pin: string,
    confirmation: string,
  ) => Promise<PinResetAnswer>;
}

const keys: (KeypadKey | 'OK')[] = [
  '1',
  '2',
  '3',
  '4',
  '5',
  '6',
  '7',
  '8',
  '9',
  'Effacer',
  '0',
  'OK',
];

export function LockScreen({ accounts, reason, damaged = 0, onUnlock, onResetPin }: Props) {
  const offered = offeredAccounts(accounts);
  const damageNote = damagedAccountsMessage(damaged, accounts.length);
  const [identifiant, setIdentifiant] = useState(() => initialIdentifier(accounts));
  const [pin, setPin] = useState('');
  const [message, setMessage] = useState('');
  const [error, setError] = useState(false);
  const [busy, setBusy] = useState(false);
  const [recovering, setRecovering] = useState(false);
  const pinInput = useRef<HTMLInputElement>(null);

  // The PIN field has the focus as soon as the screen shows: typing unlocks at once. It takes
  // it as the screen is laid out, before anything is painted, so that it never moves the focus
  // away from a field the person has already started to type into.
  useLayoutEffect(() => {
    if (!recovering) pinInput.current?.focus();
  }, [recovering]);

  function chooseAccount(value: string) {
    setIdentifiant(value);
    setMessage('');
    setError(false);
  }

  function typePin(next: string) {
    if (busy) return;
    setPin(next);
    if (error) {
      setError(false);
      setMessage('');
    }
  }

  async function check() {
    if (busy) return;
    const found = accountToCheck(accounts, identifiant, pin);
    if ('erreur' in found) {
      setMessage(found.erreur);
      return;
    }
    setBusy(true);
    try {
      const hash = await hashSecret(pin, found.compte.sel_hex);
      if (hash !== found.compte.pin_hash_hex) {
        setError(true);
        setMessage(WRONG_PIN);
        setPin('');
        return;
      }
      setError(false);
      setMessage('');
      onUnlock(found.compte);
    } catch {
      // A damaged salt cannot match any PIN.
      setError(true);
      setMessage(WRONG_PIN);
      setPin('');
    } finally {
      setBusy(false);
    }
  }

  const chosen = accounts.find(
    (a) => a.identifiant.toLowerCase() === identifiant.trim().toLowerCase(),
  );
  const owner = chosen?.role === 'proprietaire' ? chosen : undefined;

  if (recovering && owner && onResetPin) {
    return (
      <PinRecoveryForm
        account={owner}
        onReset={onResetPin}
        onCancel={() => setRecovering(false)}
        onUnlock={onUnlock}
      />
    );
  }

  if (accounts.length === 0 && damageNote) {
    return (
      <div class="orvane-centre">
        <div class="orvane-carte orvane-verrou">
          <h1>Session verrouillée</h1>
          <p class="orvane-erreur orvane-message-verrou" role="alert">
            {damageNote}
          </p>
        </div>
      </div>
    );
  }

  return (
    <div class="orvane-centre">
      <form
        class="orvane-carte orvane-verrou"
        noValidate
        onSubmit={(e) => {
          e.preventDefault();
          void check();
        }}
      >
        <h1>Session verrouillée</h1>
        <p class="orvane-sous-titre">
          {reason || 'Session verrouillée — Déverrouillage local par PIN'}
        </p>
        {damageNote && (
          <p class="orvane-erreur orvane-message-verrou" role="status">
            {damageNote}
          </p>
        )}
        <label>
          Compte *
          {offered.length > 1 ? (
            <select value={identifiant} onChange={(e) => chooseAccount(e.currentTarget.value)}>
              {offered.map((a) => (
                <option key={a.id} value={a.identifiant}>
                  {`${a.nom_complet} (${a.identifiant})`}
                </option>
              ))}
            </select>
          ) : (
            <input
              value={identifiant}
              autoComplete="username"
              onInput={(e) => chooseAccount(e.currentTarget.value)}
            />
          )}
        </label>
        <label>
          Code PIN (6 chiffres) *
          <input
            type="password"
            inputMode="numeric"
            maxLength={6}
            placeholder="••••••"
            ref={pinInput}
            autoComplete="current-password"
            class={error ? 'orvane-champ-erreur' : ''}
            value={pin}
            readOnly={busy}
            onInput={(e) => {
              const digits = pinDigits(e.currentTarget.value);
              e.currentTarget.value = digits;
              typePin(digits);
            }}
          />
        </label>
        <div class={`orvane-points${error ? ' orvane-champ-erreur' : ''}`} aria-hidden="true">
          {Array.from({ length: PIN_LENGTH }, (_, i) => (
            <span key={i} class={i < pin.length ? 'plein' : ''} />
          ))}
        </div>
        <p class="orvane-statut-pin" aria-live="polite">
          {pinStatusLine(busy, error, pin.length)}
        </p>
        <div class="orvane-clavier">
          {keys.map((k) =>
            k === 'OK' ? (
              <button
                key={k}
                type="button"
                disabled={busy || pin.length < PIN_LENGTH}
                onClick={() => void check()}
              >
                OK
              </button>
            ) : (
              <button
                key={k}
                type="button"
                disabled={busy}
                onClick={() => typePin(pressKey(pin, k))}
              >
                {k}
              </button>
            ),
          )}
        </div>
        {message && (
          <p class="orvane-erreur orvane-message-verrou" role="alert">
            {message}
          </p>
        )}
        <button type="submit" class="orvane-bouton orvane-principal" disabled={busy}>
          {busy ? 'Vérification...' : "Déverrouiller l'application"}
        </button>
        {owner && onResetPin && (
          <button
            type="button"
            class="orvane-bouton-texte orvane-pin-oublie"
            onClick={() => setRecovering(true)}
          >
            Code PIN oublié&nbsp;?
          </button>
        )}
      </form>
    </div>
  );
}
