import { useCallback, useState } from 'preact/hooks';
import { DocumentPreview } from '../../documents/DocumentPreview';
import type { Orientation } from '../../documents/types';
import { todayText } from '../../engine/dates';
import { catalogue, moduleById } from '../../modules/catalogue';
import { identity } from '../../platform/identity';
import { frenchSpacing } from '../../engine/typography';
import { Icon } from '../Icon';
import type { ShellContext } from '../shellContext';
import {
  GETTING_STARTED,
  GUIDE_FILE_NAME,
  buildGuide,
  moduleHelpPage,
  type TextRun,
} from './helpContent';
import './help.css';

function Runs({ runs }: { runs: readonly TextRun[] }) {
  return <>{runs.map((r, i) => (r.gras ? <strong key={i}>{r.texte}</strong> : r.texte))}</>;
}

const GUIDE_MESSAGES = {
  enregistre: 'Guide PDF enregistré.',
  ouvert: 'Guide PDF enregistré.',
  imprime: 'Impression prête.',
};

/** The offline guide: getting started, one page per module, and the printable guide. */
export function HelpScreen({ shell }: { shell: ShellContext }) {
  const [page, setPage] = useState<string>('demarrage');
  const [guideOpen, setGuideOpen] = useState(false);
  const settings = shell.settings;
  const buildGuideIn = useCallback(
    (orientation: Orientation) => buildGuide(catalogue, settings, orientation, todayText()),
    [settings],
  );
  const module = moduleById(page);

  return (
    <section class="orvane-ecran-aide">
      <h2>Aide interactive hors ligne — {identity.nom}</h2>
      <p class="orvane-sous-titre">
        {frenchSpacing(`Assistance ${identity.nom} par WhatsApp : ${identity.contactParDefaut}`)}
      </p>
      <div class="orvane-boutons">
        <button
          type="button"
          class="orvane-bouton orvane-principal"
          onClick={() => setGuideOpen(true)}
        >
          Guide PDF / Imprimer
        </button>
        <button type="button" class="orvane-bouton" onClick={() => shell.navigate('formation')}>
          Ouvrir la Formation
        </button>
      </div>
      <div class="orvane-aide-pages" role="group" aria-label="Pages de l'aide">
        <button
          type="button"
          aria-pressed={page === 'demarrage'}
          class={`orvane-bouton${page === 'demarrage' ? ' orvane-principal' : ''}`}
          onClick={() => setPage('demarrage')}
        >
          Prise en main
        </button>
        {catalogue.map((m) => (
          <button
            key={m.id}
            type="button"
            aria-pressed={page === m.id}
            class={`orvane-bouton${page === m.id ? ' orvane-principal' : ''}`}
            onClick={() => setPage(m.id)}
          >
            <Icon name={m.icone} size={18} />
            <span>{m.nomCourt}</span>
          </button>
        ))}
      </div>
      {module ? (
        <ModulePage shell={shell} moduleId={module.id} />
      ) : (
        <ol class="orvane-aide-cartes">
          {GETTING_STARTED.map((card) => (
            <li key={card.titre} class="orvane-carte">
              <h3>{card.titre}</h3>
              <p>
                <Runs runs={card.texte} />
              </p>
              {card.boutonMisesAJour && !shell.secondaire && (
                <button
                  type="button"
                  class="orvane-bouton"
                  onClick={() => shell.navigate('mises_a_jour')}
                >
                  Ouvrir Mises à jour
                </button>
              )}
            </li>
          ))}
        </ol>
      )}
      {guideOpen && (
        <DocumentPreview
          build={buildGuideIn}
          fileName={() => GUIDE_FILE_NAME}
          startOrientation="portrait"
          messages={GUIDE_MESSAGES}
          onClose={() => setGuideOpen(false)}
        />
      )}
    </section>
  );
}

function ModulePage({ shell, moduleId }: { shell: ShellContext; moduleId: string }) {
  const module = moduleById(moduleId);
  if (!module) return null;
  const help = moduleHelpPage(module);
  return (
    <article class="orvane-carte orvane-aide-module">
      <h3>{help.titre}</h3>
      <p>{help.objet}</p>
      <ol>
        {help.etapes.map((runs, i) => (
          <li key={i}>
            <Runs runs={runs} />
          </li>
        ))}
      </ol>
      <button
        type="button"
        class="orvane-bouton orvane-principal"
        onClick={() => shell.openModule(module.id)}
      >
        {help.bouton}
      </button>
    </article>
  );
}
