import { useEffect, useRef, useState } from 'preact/hooks';
import { frenchSpacing } from '../engine/typography';
import { identity } from '../platform/identity';
import { localStore } from '../platform/storage';
import type { ChurchSettings } from '../shell/churchSettings';
import { countries } from '../shell/countries';
import {
  ownerSetupError,
  ownerSetupSettings,
  pinTypingMessage,
  readSetupDraft,
  writeSetupDraft,
  type SetupDraft,
  type SetupField,
} from './ownerSetup';
import { isSixDigitPin } from './pinInput';

interface Props {
  /** Creates the account; answers a French message when it failed. */
  onCreate: (identifiant: string, pin: string, settings: ChurchSettings) => Promise<string | null>;
}

export function OwnerSetupScreen({ onCreate }: Props) {
  const [form, setForm] = useState<SetupDraft>(() => readSetupDraft(localStore));
  const [pin, setPin] = useState('');
  const [confirmation, setConfirmation] = useState('');
  const [message, setMessage] = useState<{ champ: SetupField | null; texte: string } | null>(null);
  const [focusRequest, setFocusRequest] = useState<{ champ: SetupField; n: number } | null>(null);
  const [busy, setBusy] = useState(false);
  const fields = {
    identifiant: useRef<HTMLInputElement>(null),
    pin: useRef<HTMLInputElement>(null),
    confirmation: useRef<HTMLInputElement>(null),
  };

  // The field a message is about takes the focus (on the first step, where it stands).
  useEffect(() => {
    if (focusRequest) fields[focusRequest.champ].current?.focus();
  }, [focusRequest, form.etape]);

  // The draft is written at each change, at once (a reload right after a keystroke keeps
  // it), and not when the form merely opens.
  const update = (next: SetupDraft) => {
    setForm(next);
    writeSetupDraft(localStore, next);
  };
  const set = (key: keyof SetupDraft) => (e: Event) => {
    const value = (e.currentTarget as HTMLInputElement).value;
    update({ ...form, [key]: value });
    // The identifier's message goes as soon as an identifier is typed.
    if (key === 'identifiant' && message?.champ === 'identifiant' && value.trim() !== '') {
      setMessage(null);
    }
  };

  const typePin = (next: string) => {
    setPin(next);
    // The PIN's message goes as soon as six digits are there.
    if (message?.champ === 'pin' && isSixDigitPin(next)) setMessage(null);
  };
  const typeConfirmation = (next: string) => {
    setConfirmation(next);
    if (message?.champ === 'confirmation' && next === pin) setMessage(null);
  };

  async function submit(e: Event) {
    e.preventDefault();
    if (busy) return;
    const error = ownerSetupError(form.identifiant, pin, confirmation);
    if (error) {
      setMessage({ champ: error.champ, texte: error.message });
      if (form.etape !== 1) update({ ...form, etape: 1 });
      setFocusRequest((r) => ({ champ: error.champ, n: (r?.n ?? 0) + 1 }));
      return;
    }
    setMessage(null);
    setBusy(true);
    const failure = await onCreate(form.identifiant.trim(), pin, ownerSetupSettings(form));
    setBusy(false);
    if (failure) setMessage({ champ: null, texte: failure });
  }

  const typing = pinTypingMessage(pin);
  const invalid = (champ: SetupField) => message?.champ === champ;
  return (
    <div class="orvane-centre">
      <form class="orvane-carte orvane-assistant" onSubmit={submit} noValidate>
        <h1>{identity.nom}</h1>
        <p class="orvane-sous-titre">Initialisation de l'appareil maître</p>
        {form.etape === 1 ? (
          <>
            <label>
              Identifiant du Propriétaire *
              <input
                ref={fields.identifiant}
                value={form.identifiant}
                onInput={set('identifiant')}
                autoComplete="username"
                aria-invalid={invalid('identifiant') ? 'true' : undefined}
                class={invalid('identifiant') ? 'orvane-champ-erreur' : undefined}
              />
            </label>
            <label>
              Code PIN personnel (6 chiffres) *
              <input
                ref={fields.pin}
                type="password"
                inputMode="numeric"
                autoComplete="new-password"
                aria-describedby="orvane-pin-aide"
                aria-invalid={invalid('pin') || typing ? 'true' : undefined}
                class={invalid('pin') || typing ? 'orvane-champ-erreur' : undefined}
                value={pin}
                onInput={(e) => typePin(e.currentTarget.value)}
              />
            </label>
            {typing && (
              <p class="orvane-erreur" role="alert">
                {frenchSpacing(typing)}
              </p>
            )}
            <label>
              Confirmer le code PIN *
              <input
                ref={fields.confirmation}
                type="password"
                inputMode="numeric"
                autoComplete="new-password"
                aria-invalid={invalid('confirmation') ? 'true' : undefined}
                class={invalid('confirmation') ? 'orvane-champ-erreur' : undefined}
                value={confirmation}
                onInput={(e) => typeConfirmation(e.currentTarget.value)}
              />
            </label>
            <p class="orvane-indice" id="orvane-pin-aide">
              Ce code PIN ne peut pas être retrouvé&nbsp;: notez-le et gardez-le en lieu sûr. Un
              code de secours vous sera remis une seule fois pour en choisir un nouveau si vous
              l'oubliez.
            </p>
            <label>
              Pays et devise (CFA / RDC hors ligne) *
              <select value={form.paysCode} onChange={set('paysCode')}>
                {countries.map((c) => (
                  <option key={c.code} value={c.code}>
                    {`${c.nom} (${c.indicatif} — ${c.deviseAffichee})`}
                  </option>
                ))}
              </select>
            </label>
          </>
        ) : (
          <>
            <div class="orvane-rangee">
              <label style={{ flex: '0 0 65%' }}>
                Nom de votre structure
                <input value={form.nomOrganisme} onInput={set('nomOrganisme')} />
              </label>
              <label style={{ flex: '1 1 35%' }}>
                Ville de signature
                <input value={form.villeSignature} onInput={set('villeSignature')} />
              </label>
            </div>
            <div class="orvane-rangee">
              <label style={{ flex: '0 0 60%' }}>
                Nom complet du signataire
                <input value={form.signataireNom} onInput={set('signataireNom')} />
              </label>
              <label style={{ flex: '1 1 40%' }}>
                Fonction du signataire
                <input value={form.signataireFonction} onInput={set('signataireFonction')} />
              </label>
            </div>
          </>
        )}
        {message && (
          <p class="orvane-erreur" role="alert">
            {frenchSpacing(message.texte)}
          </p>
        )}
        <div class="orvane-boutons">
          {form.etape === 1 ? (
            <button
              type="button"
              class="orvane-bouton"
              onClick={() => update({ ...form, etape: 2 })}
            >
              Configurer ma structure
            </button>
          ) : (
            <button
              type="button"
              class="orvane-bouton"
              onClick={() => update({ ...form, etape: 1 })}
            >
              Précédent
            </button>
          )}
          <button type="submit" class="orvane-bouton orvane-principal" disabled={busy}>
            Créer le compte et démarrer
          </button>
        </div>
      </form>
    </div>
  );
}
