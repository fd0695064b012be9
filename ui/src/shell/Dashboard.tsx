import { useEffect, useState } from 'preact/hooks';
import { shellDocuments } from '../documents/documentNames';
import { buildSynthesisReport } from '../documents/shellReports';
import { catalogue } from '../modules/catalogue';
import {
  canLoadSamples,
  dashboardFacts,
  samplesLoadedMessage,
  totalRecords,
} from './dashboardFacts';
import { WelcomeCard } from '../updates/WelcomeCard';
import { BackupPanel } from '../sync/BackupPanel';
import { Icon } from './Icon';
import type { ShellContext } from './shellContext';

export function Dashboard({ shell }: { shell: ShellContext }) {
  const [busy, setBusy] = useState(false);
  const [message, setMessage] = useState('');
  const [done, setDone] = useState('');
  const total = totalRecords(shell.counts);

  // What a button did shows for a while, then goes.
  useEffect(() => {
    if (!done) return;
    const timer = window.setTimeout(() => setDone(''), 4000);
    return () => window.clearTimeout(timer);
  }, [done]);
  const facts = dashboardFacts(shell.settings, shell.compte);

  async function loadSamples() {
    if (!shell.store || busy) return;
    setBusy(true);
    setMessage('');
    try {
      const added = await shell.store.generateSamples(shell.compte.identifiant);
      await shell.recount();
      setDone(samplesLoadedMessage(added));
    } catch (error) {
      setMessage(
        `Chargement des exemples impossible : ${error instanceof Error ? error.message : String(error)}`,
      );
    } finally {
      setBusy(false);
    }
  }

  async function openSynthesis() {
    const store = shell.store;
    const snapshot = shell.secondaire ? shell.tablesInstantane : undefined;
    if (!snapshot && !store) return;
    try {
      const tables: Record<string, readonly Record<string, unknown>[]> = {};
      for (const m of catalogue) {
        if (snapshot) {
          tables[m.table] = (snapshot[m.table] ?? []).filter((r) => r.est_formation !== true);
        } else if (store) {
          tables[m.table] = await store.readRecords(m.table, false);
        }
      }
      shell.openDocument({
        build: (orientation) =>
          buildSynthesisReport({
            structure: shell.settings,
            modules: catalogue,
            tables,
            appareil: shell.deviceId,
            secondaire: shell.secondaire,
            orientation,
          }),
        base: shellDocuments.synthese.base,
        startOrientation: 'portrait',
      });
    } catch (error) {
      setMessage(
        `Rapport de synthèse impossible : ${error instanceof Error ? error.message : String(error)}`,
      );
    }
  }

  return (
    <section class="orvane-tableau">
      {shell.versionBienvenue && (
        <WelcomeCard
          version={shell.versionBienvenue}
          onRead={() => {
            shell.fermerBienvenue();
            shell.navigate('mises_a_jour');
          }}
          onClose={shell.fermerBienvenue}
        />
      )}
      <h2>Tableau de bord — {shell.settings.nomOrganisme}</h2>
      {shell.phone ? (
        <ul class="orvane-puces">
          {facts.map((f) => (
            <li key={f}>{f}</li>
          ))}
        </ul>
      ) : (
        <p class="orvane-faits">{facts.join(' · ')}</p>
      )}
      <div class="orvane-boutons">
        {canLoadSamples(total, shell.secondaire, shell.permissions) && (
          <button
            type="button"
            class="orvane-bouton orvane-principal"
            disabled={busy}
            onClick={() => void loadSamples()}
          >
            Charger des exemples (5 modules)
          </button>
        )}
        <button type="button" class="orvane-bouton" onClick={() => void openSynthesis()}>
          Rapport PDF / Imprimer la synthèse
        </button>
        <button type="button" class="orvane-bouton" onClick={() => shell.navigate('aide')}>
          Aide interactive
        </button>
      </div>
      {message && (
        <p class="orvane-erreur" role="alert">
          {message}
        </p>
      )}
      {done && (
        <p class="orvane-barre-info" role="status">
          {done}
        </p>
      )}
      <div class="orvane-chiffres">
        <div class="orvane-chiffre">
          <span>Total enregistrements</span>
          <strong data-testid="total-enregistrements">{total}</strong>
        </div>
        <div class="orvane-chiffre">
          <span>Modules intégrés</span>
          <strong>{catalogue.length}</strong>
        </div>
        <div class="orvane-chiffre">
          <span>{shell.secondaire ? 'Mode collaborateur' : 'Cet appareil'}</span>
          <strong>
            {shell.secondaire
              ? shell.wifiEnLigne === false
                ? 'Hors ligne'
                : 'Wi-Fi synchronisé'
              : shell.deviceId}
          </strong>
        </div>
      </div>
      <BackupPanel shell={shell} />
      <h3>Accès rapide aux cinq modules</h3>
      <div class="orvane-acces-rapide">
        {catalogue.map((m) => (
          <button
            key={m.id}
            type="button"
            class="orvane-acces"
            onClick={() => shell.openModule(m.id)}
          >
            <Icon name={m.icone} size={24} />
            <span>{shell.phone ? m.nomCourt : m.nom}</span>
            <span class="orvane-badge">{shell.counts[m.id] ?? 0}</span>
          </button>
        ))}
      </div>
    </section>
  );
}
