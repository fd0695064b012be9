import { useEffect, useRef, useState } from 'preact/hooks';
import { pinDigits } from '../../access/pinInput';
import { identity } from '../../platform/identity';
import type { JoinInfo } from '../../shell/secondaryDetection';
import type { JoinField, LoginForm, Refusal } from './joinChecks';
import { logIn, NO_ACCOUNT, redeemInvitation, type KnownAccount } from './joinFlow';
import type { LanApi } from './lanApi';
import type { UserAccount } from '../../access/account';
import './join.css';

interface Props {
  api: LanApi;
  info: JoinInfo;
  inviteParam: string;
  /** The first error line: why the last session ended, for instance. */
  message: string;
  deviceLabel: string;
  onLoggedIn: (token: string, compte: UserAccount, structure: unknown) => void;
}

type Tab = 'invitation' | 'connexion';

const EMPTY_FORM: LoginForm = {
  identifiant: '',
  motDePasse: '',
  pin: '',
  nouveauMdp: '',
  confirmMdp: '',
  nouveauPin: '',
  confirmPin: '',
};

/** The page of a secondary device without session: redeem an invitation, then log in. */
export function JoinPage({ api, info, inviteParam, message, deviceLabel, onLoggedIn }: Props) {
  const [tab, setTab] = useState<Tab>('invitation');
  const [code, setCode] = useState(() => pinDigits(inviteParam));
  const [known, setKnown] = useState<KnownAccount>(NO_ACCOUNT);
  const [form, setForm] = useState<LoginForm>(EMPTY_FORM);
  const [infoLine, setInfoLine] = useState('');
  const [error, setError] = useState<Refusal | null>(null);
  const [startMessage, setStartMessage] = useState(message);
  const [busy, setBusy] = useState(false);
  const fields = useRef<Partial<Record<JoinField, HTMLInputElement | null>>>({});

  useEffect(() => setStartMessage(message), [message]);
  useEffect(() => {
    if (error) fields.current[error.champ]?.focus();
  }, [error]);

  const errorText = error?.message ?? startMessage;
  const appName = info.app_nom || identity.nom;
  const place = info.structure_nom || "Réseau Wi-Fi local de l'équipe";

  function clearMessages() {
    setError(null);
    setStartMessage('');
  }

  function chooseTab(next: Tab) {
    clearMessages();
    setInfoLine('');
    if (next === 'connexion' && tab !== 'connexion') {
      setKnown(NO_ACCOUNT);
      setForm(EMPTY_FORM);
    }
    setTab(next);
  }

  const edit = (key: keyof LoginForm, value: string) => {
    setForm((f) => ({ ...f, [key]: value }));
    if (error?.champ === key) setError(null);
  };

  async function submitCode() {
    if (busy) return;
    clearMessages();
    setBusy(true);
    try {
      const outcome = await redeemInvitation(api, code, deviceLabel);
      if (!outcome.ok) {
        setError(outcome.refusal);
        return;
      }
      setKnown(outcome.known);
      setForm({ ...EMPTY_FORM, identifiant: outcome.known.identifiant });
      setInfoLine(outcome.info);
      setTab('connexion');
    } finally {
      setBusy(false);
    }
  }

  async function submitLogin() {
    if (busy) return;
    clearMessages();
    setBusy(true);
    try {
      const outcome = await logIn(api, form, known, deviceLabel);
      if (outcome.kind === 'ok') {
        onLoggedIn(outcome.token, outcome.compte, outcome.structure);
        return;
      }
      if (outcome.kind === 'premier-acces') {
        setKnown(outcome.known);
        setInfoLine(outcome.message);
        requestAnimationFrame(() => fields.current.nouveauMdp?.focus());
        return;
      }
      if (outcome.known) setKnown(outcome.known);
      setError(outcome.refusal);
    } finally {
      setBusy(false);
    }
  }

  const field = (
    key: JoinField,
    label: string,
    value: string,
    onInput: (v: string) => void,
    extra: Record<string, unknown> = {},
  ) => (
    <label>
      {label}
      <input
        ref={(el) => {
          fields.current[key] = el;
        }}
        value={value}
        class={error?.champ === key ? 'orvane-champ-erreur' : undefined}
        aria-invalid={error?.champ === key ? 'true' : undefined}
        onInput={(e) => onInput((e.target as HTMLInputElement).value)}
        {...extra}
      />
    </label>
  );

  const pinField = (key: 'pin' | 'nouveauPin' | 'confirmPin', label: string) =>
    field(key, label, form[key], (v) => edit(key, pinDigits(v)), {
      type: 'password',
      inputMode: 'numeric',
      autoComplete: 'off',
      maxLength: 6,
      placeholder: '••••••',
    });

  const firstAccess = known.premierAcces;
  return (
    <div class="orvane-centre">
      <section class="orvane-carte orvane-rejoindre" aria-labelledby="rejoindre-titre">
        <div class="orvane-rejoindre-logos">
          <img src="/icon-192.png" width={56} height={56} alt="" />
          <img src="/medias/logos/logo-orvane-editeur.svg" height={40} alt="ORVANE" />
        </div>
        <h1 id="rejoindre-titre">
          {tab === 'invitation' ? "Rejoindre l'équipe" : 'Connexion collaborateur'}
        </h1>
        <p class="orvane-sous-titre">
          {appName} · {place}
        </p>
        <div class="orvane-onglets" role="tablist">
          <button
            type="button"
            role="tab"
            aria-selected={tab === 'invitation'}
            class={`orvane-bouton${tab === 'invitation' ? ' orvane-principal' : ''}`}
            onClick={() => chooseTab('invitation')}
          >
            Code d'invitation (15 min)
          </button>
          <button
            type="button"
            role="tab"
            aria-selected={tab === 'connexion'}
            class={`orvane-bouton${tab === 'connexion' ? ' orvane-principal' : ''}`}
            onClick={() => chooseTab('connexion')}
          >
            Connexion directe
          </button>
        </div>
        {infoLine && (
          <p class="orvane-rejoindre-info" role="status">
            {infoLine}
          </p>
        )}
        {errorText && (
          <p class="orvane-erreur" role="alert">
            {errorText}
          </p>
        )}

        {/* Keyed: the two forms never share input elements (attributes of one would stay). */}
        {tab === 'invitation' ? (
          <form
            key="invitation"
            noValidate
            onSubmit={(e) => {
              e.preventDefault();
              void submitCode();
            }}
          >
            <p>
              Saisissez le code d'invitation à 6 chiffres (valable 15 minutes) communiqué par le
              Propriétaire de l'appareil maître.
            </p>
            {field(
              'code',
              "Code d'invitation à 6 chiffres *",
              code,
              (v) => {
                setCode(pinDigits(v));
                if (error?.champ === 'code') setError(null);
              },
              {
                inputMode: 'numeric',
                autoComplete: 'one-time-code',
                maxLength: 6,
                placeholder: '000000',
              },
            )}
            <button type="submit" class="orvane-bouton orvane-principal" disabled={busy}>
              {busy ? 'Vérification en cours...' : "Valider le code d'invitation"}
            </button>
          </form>
        ) : (
          <form
            key="connexion"
            noValidate
            onSubmit={(e) => {
              e.preventDefault();
              void submitLogin();
            }}
          >
            {known.nom && <p class="orvane-rejoindre-nom">Collaborateur&nbsp;: {known.nom}</p>}
            {field(
              'identifiant',
              'Identifiant collaborateur *',
              form.identifiant,
              (v) => {
                edit('identifiant', v);
                // Another identifier: the salt known for the previous one no longer holds.
                if (!known.code) setKnown(NO_ACCOUNT);
              },
              { readOnly: known.code !== '', autoComplete: 'username', autoCapitalize: 'none' },
            )}
            {known.aMotDePasse &&
              field(
                'motDePasse',
                firstAccess
                  ? 'Mot de passe initial (remis par le Propriétaire) *'
                  : 'Mot de passe personnel *',
                form.motDePasse,
                (v) => edit('motDePasse', v),
                { type: 'password', autoComplete: 'current-password' },
              )}
            {pinField(
              'pin',
              firstAccess ? 'Code PIN initial à 6 chiffres *' : 'Code PIN personnel à 6 chiffres *',
            )}
            {firstAccess && (
              <fieldset class="orvane-premier-acces">
                <legend>Premier accès — Personnalisation obligatoire</legend>
                {field(
                  'nouveauMdp',
                  'Nouveau mot de passe personnel (6+ car.) *',
                  form.nouveauMdp,
                  (v) => edit('nouveauMdp', v),
                  { type: 'password', autoComplete: 'new-password' },
                )}
                {field(
                  'confirmMdp',
                  'Confirmer le nouveau mot de passe *',
                  form.confirmMdp,
                  (v) => edit('confirmMdp', v),
                  { type: 'password', autoComplete: 'new-password' },
                )}
                {pinField('nouveauPin', 'Nouveau PIN (6 chiffres) *')}
                {pinField('confirmPin', 'Confirmer le nouveau PIN *')}
              </fieldset>
            )}
            <button type="submit" class="orvane-bouton orvane-principal" disabled={busy}>
              {busy
                ? 'Authentification sécurisée...'
                : firstAccess
                  ? "Enregistrer mes accès et ouvrir l'application"
                  : "Se connecter à l'équipe"}
            </button>
          </form>
        )}
      </section>
    </div>
  );
}
