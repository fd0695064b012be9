import { useState } from 'preact/hooks';
import { identity } from '../platform/identity';
import { localStore } from '../platform/storage';
import type { ChurchSettings } from '../shell/churchSettings';
import { countries } from '../shell/countries';
import {
  ownerSetupError,
  ownerSetupSettings,
  readSetupDraft,
  writeSetupDraft,
  type SetupDraft,
} from './ownerSetup';
import { pinDigits } from './pinInput';

interface Props {
  /** Creates the account; answers a French message when it failed. */
  onCreate: (identifiant: string, pin: string, settings: ChurchSettings) => Promise<string | null>;
}

export function OwnerSetupScreen({ onCreate }: Props) {
  const [form, setForm] = useState<SetupDraft>(() => readSetupDraft(localStore));
  const [pin, setPin] = useState('');
  const [message, setMessage] = useState('');
  const [busy, setBusy] = useState(false);

  // The draft is written at each change, at once (a reload right after a keystroke keeps
  // it), and not when the form merely opens.
  const update = (next: SetupDraft) => {
    setForm(next);
    writeSetupDraft(localStore, next);
  };
  const set = (key: keyof SetupDraft) => (e: Event) =>
    update({ ...form, [key]: (e.currentTarget as HTMLInputElement).value });

  async function submit(e: Event) {
    e.preventDefault();
    if (busy) return;
    const error = ownerSetupError(form.identifiant, pin);
    if (error) {
      setMessage(error);
      return;
    }
    setMessage('');
    setBusy(true);
    const failure = await onCreate(form.identifiant.trim(), pin, ownerSetupSettings(form));
    setBusy(false);
    if (failure) setMessage(failure);
  }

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
                value={form.identifiant}
                onInput={set('identifiant')}
                autoComplete="username"
              />
            </label>
            <label>
              Code PIN personnel (6 chiffres) *
              <input
                type="password"
                inputMode="numeric"
                maxLength={6}
                autoComplete="new-password"
                value={pin}
                onInput={(e) => {
                  const digits = pinDigits(e.currentTarget.value);
                  e.currentTarget.value = digits;
                  setPin(digits);
                }}
              />
            </label>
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
            {message}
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
