import { useState } from 'preact/hooks';
import { displayDate } from '../platform/clock';
import { identity } from '../platform/identity';
import { Icon } from '../shell/Icon';
import type { ShellContext } from '../shell/shellContext';
import { checkForUpdate } from './checkForUpdate';
import { defaultInstallDependencies, installUpdate } from './installUpdate';
import { textField, type UpdateManifest } from './manifest';
import { barWidth, progressFigures } from './progressText';
import { releaseNotes } from './releaseNotes';
import { ReleaseNotesCard } from './ReleaseNotesCard';
import { lastManifestReceivedMs } from './reminder';
import './updates.css';

type Phase = 'repos' | 'verification' | 'installation';

interface Progress {
  pct: number;
  recuMo: number;
  totalMo: number;
  libelle: string;
}

/** "Empreinte vérifiée : 0123456789abcdef… · Taille : 12,3 Mo". */
export function fingerprintLine(manifest: UpdateManifest): string {
  const digest = textField(manifest, 'sha256_binaire').trim().slice(0, 16);
  const size =
    typeof manifest.size_bytes === 'number' && manifest.size_bytes > 0
      ? ` · Taille : ${(manifest.size_bytes / 1048576).toFixed(1).replace('.', ',')}\u00a0Mo`
      : '';
  return `Empreinte vérifiée : ${digest}…${size}`;
}

export function UpdatesScreen({ shell }: { shell: ShellContext }) {
  const [phase, setPhase] = useState<Phase>('repos');
  const [status, setStatus] = useState('');
  const [error, setError] = useState('');
  const [manifest, setManifest] = useState<UpdateManifest | null>(null);
  const [progress, setProgress] = useState<Progress | null>(null);
  const [lastCheck, setLastCheck] = useState(() => lastManifestReceivedMs());
  const busy = phase !== 'repos';

  async function check() {
    setError('');
    setStatus('Vérification ponctuelle auprès de ORVANE en cours…');
    setPhase('verification');
    try {
      const result = await checkForUpdate();
      if (!result.ok) {
        setStatus('');
        setError(result.message);
      } else {
        setStatus(result.message);
        setManifest(result.miseAJourDisponible && result.manifeste ? result.manifeste : null);
      }
    } finally {
      shell.masquerRappelMaj();
      setLastCheck(lastManifestReceivedMs());
      setPhase('repos');
    }
  }

  async function install() {
    if (!manifest) return;
    if (!shell.store) {
      setError('Base de données locale indisponible.');
      return;
    }
    setError('');
    setPhase('installation');
    setProgress({ pct: 0, recuMo: 0, totalMo: 0, libelle: '' });
    try {
      const result = await installUpdate(
        manifest,
        shell.compte.identifiant,
        (pct, recuMo, totalMo, libelle) => setProgress({ pct, recuMo, totalMo, libelle }),
        defaultInstallDependencies(shell.store),
      );
      if (result.ok) setStatus(result.message);
      else setError(result.message);
    } catch (failure) {
      setError(
        `Installation interrompue : ${failure instanceof Error ? failure.message : String(failure)}`,
      );
    } finally {
      setProgress(null);
      setPhase('repos');
    }
  }

  const latest = manifest ? textField(manifest, 'latest_version') : '';
  return (
    <section class="orvane-maj">
      <div class="orvane-carte">
        <h2>Mises à jour</h2>
        <p>
          Version installée : {identity.version}
          {lastCheck !== null
            ? ` · Dernière vérification : ${displayDate(new Date(lastCheck))}`
            : ' · 100 % hors ligne par défaut'}
        </p>
        <div class="orvane-boutons">
          <button
            type="button"
            class="orvane-bouton orvane-principal"
            disabled={busy}
            onClick={() => void check()}
          >
            <Icon name="rafraichir" />{' '}
            {phase === 'verification' ? 'Vérification…' : 'Vérifier les mises à jour'}
          </button>
        </div>
        <p class="orvane-maj-garantie">
          {releaseNotes.garantie} Aucune connexion Internet automatique n'est jamais lancée sans
          votre accord.
        </p>
      </div>
      {status && (
        <p class="orvane-maj-statut" role="status">
          {status}
        </p>
      )}
      {error && (
        <div class="orvane-maj-erreur" role="alert">
          <p>{error}</p>
          <button
            type="button"
            class="orvane-bouton"
            disabled={busy}
            onClick={() => void (manifest ? install() : check())}
          >
            Réessayer
          </button>
        </div>
      )}
      {manifest && (
        <section class="orvane-carte" aria-label="Nouvelle version">
          <h3>Nouvelle version {latest} prête à installer</h3>
          <p>{fingerprintLine(manifest)}</p>
          <div class="orvane-boutons">
            <button
              type="button"
              class="orvane-bouton orvane-principal"
              disabled={busy}
              onClick={() => void install()}
            >
              <Icon name="exporter" />{' '}
              {phase === 'installation'
                ? 'Téléchargement sécurisé…'
                : `Télécharger et installer v${latest}`}
            </button>
          </div>
          {progress && (
            <div class="orvane-maj-progression" aria-live="polite">
              <p>{progress.libelle}</p>
              <p>{progressFigures(progress.pct, progress.recuMo, progress.totalMo)}</p>
              <div
                class="orvane-maj-jauge"
                role="progressbar"
                aria-valuemin={0}
                aria-valuemax={100}
                aria-valuenow={Math.round(progress.pct)}
              >
                <span style={{ width: barWidth(progress.pct) }} />
              </div>
            </div>
          )}
        </section>
      )}
      <ReleaseNotesCard />
    </section>
  );
}
