import { useRef } from 'preact/hooks';
import {
  collaboratorRoles,
  type CollaboratorField,
  type CollaboratorForm as FormValues,
} from '../collaborator';
import { pinDigits } from '../pinInput';

interface Props {
  values: FormValues;
  onChange: (values: FormValues) => void;
  busy: boolean;
  /** Creates the account; answers the field to correct when it was refused. */
  onSubmit: () => Promise<CollaboratorField | null>;
}

/** "Créer un collaborateur & générer son invitation (15 min)". */
export function CollaboratorForm({ values, onChange, busy, onSubmit }: Props) {
  const fields = {
    nomComplet: useRef<HTMLInputElement>(null),
    identifiant: useRef<HTMLInputElement>(null),
    pin: useRef<HTMLInputElement>(null),
    motDePasse: useRef<HTMLInputElement>(null),
  } satisfies Record<CollaboratorField, unknown>;

  const set = (key: keyof FormValues) => (e: Event) =>
    onChange({ ...values, [key]: (e.currentTarget as HTMLInputElement).value });

  async function submit(e: Event) {
    e.preventDefault();
    if (busy) return;
    const wrong = await onSubmit();
    if (wrong) fields[wrong].current?.focus();
  }

  return (
    <form class="orvane-carte orvane-equipe-carte" onSubmit={submit} noValidate>
      <h3>Créer un collaborateur & générer son invitation (15 min)</h3>
      <div class="orvane-rangee">
        <label style={{ flex: '1 1 50%' }}>
          Nom complet *
          <input
            ref={fields.nomComplet}
            value={values.nomComplet}
            onInput={set('nomComplet')}
            autoComplete="off"
          />
        </label>
        <label style={{ flex: '1 1 50%' }}>
          Identifiant *
          <input
            ref={fields.identifiant}
            value={values.identifiant}
            onInput={set('identifiant')}
            autoComplete="off"
            autoCapitalize="none"
            spellcheck={false}
          />
        </label>
      </div>
      <div class="orvane-rangee">
        <label style={{ flex: '1 1 50%' }}>
          PIN (6 chiffres) *
          <input
            ref={fields.pin}
            type="password"
            inputMode="numeric"
            maxLength={6}
            autoComplete="new-password"
            value={values.pin}
            onInput={(e) => {
              const digits = pinDigits(e.currentTarget.value);
              e.currentTarget.value = digits;
              onChange({ ...values, pin: digits });
            }}
          />
        </label>
        <label style={{ flex: '1 1 50%' }}>
          Mot de passe *
          <input
            ref={fields.motDePasse}
            type="password"
            placeholder="6 caractères min."
            autoComplete="new-password"
            value={values.motDePasse}
            onInput={set('motDePasse')}
          />
        </label>
      </div>
      <div class="orvane-rangee">
        <label style={{ flex: '1 1 34%' }}>
          N° WhatsApp
          <input type="tel" inputMode="tel" value={values.telephone} onInput={set('telephone')} />
        </label>
        <label style={{ flex: '1 1 33%' }}>
          Rôle
          <select value={values.role} onChange={set('role')}>
            {collaboratorRoles.map((r) => (
              <option key={r.role} value={r.role}>
                {r.libelle}
              </option>
            ))}
          </select>
        </label>
        <label style={{ flex: '1 1 33%' }}>
          Nom Wi-Fi
          <input value={values.nomWifi} onInput={set('nomWifi')} />
        </label>
      </div>
      <div class="orvane-boutons">
        <button type="submit" class="orvane-bouton orvane-principal" disabled={busy}>
          Créer collaborateur & invitation 15 min
        </button>
      </div>
    </form>
  );
}
