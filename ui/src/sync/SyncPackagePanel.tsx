import { useState } from 'preact/hooks';
import { Icon } from '../shell/Icon';
import type { ShellContext } from '../shell/shellContext';
import { conflictQueue } from './conflictQueue';
import { exportSyncPackage, importSyncPackage } from './syncActions';
import './sync.css';

/**
 * The sync package buttons of the team screen, with their message line: export every
 * operational record and deletion marker to a file, or import another device's file.
 */
export function SyncPackagePanel({ shell }: { shell: ShellContext }) {
  const [busy, setBusy] = useState(false);
  const [message, setMessage] = useState<{ texte: string; erreur: boolean } | null>(null);
  const store = shell.store;
  if (!store) return null;
  const deps = {
    store,
    user: shell.compte.identifiant || 'proprietaire',
    appareil: shell.deviceId,
  };

  async function run(work: () => Promise<{ ok: boolean; message: string }>) {
    if (busy) return;
    setBusy(true);
    setMessage(null);
    try {
      const outcome = await work();
      setMessage({ texte: outcome.message, erreur: !outcome.ok });
    } finally {
      setBusy(false);
    }
  }

  async function importFile(file: Blob) {
    await run(async () => {
      const outcome = await importSyncPackage(deps, file);
      if (outcome.modifie) await shell.recount();
      conflictQueue.append(outcome.conflits);
      return outcome;
    });
  }

  return (
    <section class="orvane-paquets" aria-labelledby="orvane-paquets-titre">
      <h3 id="orvane-paquets-titre">Synchronisation par fichier</h3>
      <p class="orvane-sous-titre">
        Sans réseau commun, échangez les registres avec un autre appareil par un paquet .json (clé
        USB, messagerie)&nbsp;: l'autre appareil l'importe, les suppressions suivent et les fiches
        modifiées des deux côtés vous sont présentées pour arbitrage.
      </p>
      <div class="orvane-boutons">
        <button
          type="button"
          class="orvane-bouton"
          disabled={busy}
          onClick={() => void run(() => exportSyncPackage(deps))}
        >
          <Icon name="exporter" size={18} />
          Exporter paquet sync (.json)
        </button>
        <label class={`orvane-bouton orvane-fichier${busy ? ' orvane-inactif' : ''}`}>
          <Icon name="importer" size={18} />
          Importer paquet sync (.json)
          <input
            type="file"
            accept="application/json"
            disabled={busy}
            onChange={(event) => {
              const input = event.currentTarget as HTMLInputElement;
              const file = input.files?.[0];
              input.value = '';
              if (file) void importFile(file);
            }}
          />
        </label>
      </div>
      {message && (
        <p
          class={message.erreur ? 'orvane-erreur' : 'orvane-barre-info'}
          role={message.erreur ? 'alert' : 'status'}
        >
          {message.texte}
        </p>
      )}
    </section>
  );
}
