import { useLayoutEffect, useRef, useState } from 'preact/hooks';
import { MIN_PASSPHRASE } from './backupCrypto';
import { backupMessages } from './messages';
import { useEscape } from './useEscape';

export type BackupDialogMode = 'export' | 'restauration';

interface Props {
  mode: BackupDialogMode;
  /** Runs the export or the restore; answers the error to show, or null once it closed. */
  onSubmit: (passphrase: string) => Promise<string | null>;
  onCancel: () => void;
}

const TEXTS = {
  export: {
    titre: 'Exporter une sauvegarde chiffrée',
    bouton: 'Chiffrer et enregistrer',
    attente: 'Dérivation de la clé (600\u00a0000 itérations) et chiffrement en cours…',
  },
  restauration: {
    titre: 'Restaurer une sauvegarde chiffrée',
    bouton: 'Déchiffrer et restaurer',
    attente: 'Dérivation de la clé (600\u00a0000 itérations) et déchiffrement en cours…',
  },
} as const;

/** The pass-phrase sheet of a backup export or restore. */
export function BackupDialog({ mode, onSubmit, onCancel }: Props) {
  const [passphrase, setPassphrase] = useState('');
  const [error, setError] = useState('');
  const [busy, setBusy] = useState(false);
  const field = useRef<HTMLInputElement>(null);
  const texts = TEXTS[mode];

  useLayoutEffect(() => field.current?.focus(), []);
  useEscape(() => {
    if (!busy) onCancel();
  });

  async function submit(event: Event) {
    event.preventDefault();
    if (busy) return;
    if (passphrase.length < MIN_PASSPHRASE) {
      setError(backupMessages.passphraseShort);
      field.current?.focus();
      return;
    }
    setBusy(true);
    setError('');
    const failure = await onSubmit(passphrase);
    if (failure !== null) {
      setBusy(false);
      setError(failure);
      field.current?.focus();
    }
  }

  return (
    <div class="orvane-voile">
      <div
        class="orvane-dialogue orvane-sauvegarde"
        role="dialog"
        aria-modal="true"
        aria-label="Sauvegarde chiffrée AES-256-GCM"
        aria-busy={busy}
      >
        <form onSubmit={(e) => void submit(e)}>
          <h2>{texts.titre}</h2>
          <p>
            Chiffrement local AES-256-GCM (PBKDF2 600&nbsp;000 itérations). Conservez soigneusement
            cette phrase secrète.
          </p>
          <label class="orvane-sauvegarde-champ">
            Phrase secrète *
            <input
              ref={field}
              type="password"
              autocomplete={mode === 'export' ? 'new-password' : 'current-password'}
              placeholder="6 caractères minimum"
              value={passphrase}
              disabled={busy}
              aria-invalid={error !== ''}
              class={error ? 'orvane-champ-erreur' : undefined}
              onInput={(e) => {
                setPassphrase((e.currentTarget as HTMLInputElement).value);
                setError('');
              }}
            />
          </label>
          {busy && (
            <p class="orvane-sauvegarde-attente" role="status">
              <span class="orvane-sablier" aria-hidden="true" />
              {texts.attente}
            </p>
          )}
          {error && (
            <p class="orvane-erreur" role="alert">
              {error}
            </p>
          )}
          <div class="orvane-boutons">
            <button type="button" class="orvane-bouton" disabled={busy} onClick={onCancel}>
              Annuler
            </button>
            <button type="submit" class="orvane-bouton orvane-principal" disabled={busy}>
              {texts.bouton}
            </button>
          </div>
        </form>
      </div>
    </div>
  );
}
