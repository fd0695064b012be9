import { useState } from 'preact/hooks';
import {
  FIELD_HEIGHT_RANGE,
  LABEL_GAP_RANGE,
  defaultFormDisplay,
} from '../../engine/layout/displayPrefs';
import { ReminderDot } from '../../updates/ReminderDot';
import { UndoRestoreButton } from '../../sync/UndoRestoreButton';
import type { ShellContext } from '../shellContext';
import { frenchSpacing } from '../../engine/typography';
import { displayUnit, samplesCreated, samplesErased, sizeLabel } from './settingsText';

function errorText(error: unknown): string {
  return error instanceof Error ? error.message : String(error);
}

/** Form display sliders with their preview, then updates, backups and sample records. */
export function DisplaySection({ shell }: { shell: ShellContext }) {
  const [busy, setBusy] = useState(false);
  const prefs = shell.formDisplay;
  const unit = displayUnit(shell.phone);
  const layout = shell.phone ? 'phone' : 'desktop';
  const set = (key: 'hauteurChampPx' | 'espacementLibellePx') => (event: Event) =>
    shell.setFormDisplay({
      ...prefs,
      [key]: Number((event.currentTarget as HTMLInputElement).value),
    });

  async function samples(kind: 'generer' | 'effacer') {
    const store = shell.store;
    if (!store || busy) return;
    setBusy(true);
    try {
      const user = shell.compte.identifiant;
      if (kind === 'generer') {
        const n = await store.generateSamples(user);
        await shell.recount();
        shell.showMessage(samplesCreated(n));
      } else {
        const n = await store.eraseSamples(user);
        await shell.recount();
        shell.showMessage(samplesErased(n));
      }
    } catch (error) {
      shell.showMessage(
        frenchSpacing(`Opération sur les exemples impossible : ${errorText(error)}`),
      );
    } finally {
      setBusy(false);
    }
  }

  const backup = shell.openBackupDialog;
  return (
    <div
      class="orvane-carte orvane-parametres-carte"
      role="group"
      aria-labelledby="parametres-affichage"
    >
      <h3 id="parametres-affichage">
        Affichage des formulaires, sauvegardes chiffrées et mises à jour
      </h3>
      <div class="orvane-rangee">
        <label style={{ flex: '1 1 50%' }}>
          {sizeLabel('Hauteur', prefs.hauteurChampPx, unit)}
          <input
            type="range"
            min={FIELD_HEIGHT_RANGE.min}
            max={FIELD_HEIGHT_RANGE.max}
            step={1}
            value={prefs.hauteurChampPx}
            onInput={set('hauteurChampPx')}
          />
        </label>
        <label style={{ flex: '1 1 50%' }}>
          {sizeLabel('Écart libellé', prefs.espacementLibellePx, unit)}
          <input
            type="range"
            min={LABEL_GAP_RANGE.min}
            max={LABEL_GAP_RANGE.max}
            step={1}
            value={prefs.espacementLibellePx}
            onInput={set('espacementLibellePx')}
          />
        </label>
      </div>
      <div class="orvane-apercu-affichage">
        <strong>Aperçu immédiat (mémorisé pour votre compte)</strong>
        <label class="orvane-apercu-champ">
          Exemple de libellé
          <input
            readOnly
            value={
              shell.phone
                ? 'Saisie 40\u00A0dp / 2\u00A0dp — compacte et confortable'
                : 'Saisie confortable 16\u00A0px — hauteur et espacement appliqués'
            }
          />
        </label>
      </div>
      <div class="orvane-boutons">
        <button
          type="button"
          class="orvane-bouton"
          onClick={() =>
            shell.setFormDisplay({
              ...defaultFormDisplay(layout),
              personnaliseParUtilisateur: prefs.personnaliseParUtilisateur,
            })
          }
        >
          {shell.phone ? 'Rétablir (40\u00A0dp / 2\u00A0dp)' : 'Rétablir les valeurs par défaut'}
        </button>
        <button type="button" class="orvane-bouton" onClick={() => shell.navigate('mises_a_jour')}>
          Mises à jour
          <ReminderDot due={shell.rappelMaj} />
        </button>
        {backup && (
          <>
            <button type="button" class="orvane-bouton" onClick={() => backup('export')}>
              Exporter sauvegarde AES-256-GCM
            </button>
            <label class="orvane-bouton orvane-fichier">
              Restaurer sauvegarde
              <input
                type="file"
                accept="application/json,.json"
                hidden
                onChange={(event) => {
                  const target = event.currentTarget as HTMLInputElement;
                  const file = target.files?.[0];
                  target.value = '';
                  if (file) backup('restauration', file);
                }}
              />
            </label>
            <UndoRestoreButton shell={shell} />
          </>
        )}
        <button
          type="button"
          class="orvane-bouton"
          disabled={busy}
          onClick={() => void samples('generer')}
        >
          Générer des exemples
        </button>
        <button
          type="button"
          class="orvane-bouton"
          disabled={busy}
          onClick={() => void samples('effacer')}
        >
          Effacer les exemples
        </button>
      </div>
    </div>
  );
}
