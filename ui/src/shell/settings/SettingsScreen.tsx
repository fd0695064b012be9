import { useState } from 'preact/hooks';
import type { ShellContext } from '../shellContext';
import { DisplaySection } from './DisplaySection';
import { IdentitySection } from './IdentitySection';
import { OrientationSection } from './OrientationSection';
import { SETTINGS_TABS, pressTab, sectionShown, type SectionChoice } from './settingsSections';
import { VisualsSection } from './VisualsSection';
import './settings.css';

/** The church's identity, document images, default orientations and form display. */
export function SettingsScreen({ shell }: { shell: ShellContext }) {
  // Entering the screen always shows every section.
  const [choice, setChoice] = useState<SectionChoice>('tous');
  return (
    <section class="orvane-parametres">
      <div class="orvane-onglets">
        <div role="tablist" aria-label="Rubriques des paramètres">
          {SETTINGS_TABS.map((tab) => (
            <button
              key={tab.section}
              type="button"
              role="tab"
              aria-selected={choice === tab.section}
              class={`orvane-bouton${choice === tab.section ? ' orvane-principal' : ''}`}
              onClick={() => setChoice(pressTab(choice, tab.section))}
            >
              {tab.libelle}
            </button>
          ))}
        </div>
        {choice !== 'tous' && (
          <button type="button" class="orvane-bouton-texte" onClick={() => setChoice('tous')}>
            Tout afficher
          </button>
        )}
      </div>
      {sectionShown(choice, 'identite') && <IdentitySection shell={shell} />}
      {sectionShown(choice, 'visuels') && <VisualsSection shell={shell} />}
      {sectionShown(choice, 'orientation') && <OrientationSection shell={shell} />}
      {sectionShown(choice, 'affichage') && <DisplaySection shell={shell} />}
    </section>
  );
}
