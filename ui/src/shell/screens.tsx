import type { ComponentType } from 'preact';
import { ModuleWorkspace } from '../engine/workspace/ModuleWorkspace';
import { moduleById } from '../modules/catalogue';
import { About } from './About';
import { Dashboard } from './Dashboard';
import type { ScreenKey } from './navigation';
import { screenTable } from './screenTable';
import type { ShellContext } from './shellContext';

export type ScreenComponent = ComponentType<{ shell: ShellContext }>;

/** A screen whose content is not installed in this build yet: its title only. */
function Pending({ shell, ecran }: { shell: ShellContext; ecran: ScreenKey }) {
  const title =
    ecran === 'module'
      ? (moduleById(shell.moduleId)?.nom ?? screenTable.module.titreDefaut)
      : screenTable[ecran].titreDefaut;
  return (
    <section class="orvane-carte">
      <h2>{title}</h2>
    </section>
  );
}

const pending =
  (ecran: ScreenKey): ScreenComponent =>
  ({ shell }) => <Pending shell={shell} ecran={ecran} />;

/** The component of each screen key: one entry per screen. */
export const screenComponents: Record<ScreenKey, ScreenComponent> = {
  accueil: Dashboard,
  module: ModuleWorkspace,
  parametres: pending('parametres'),
  mises_a_jour: pending('mises_a_jour'),
  equipe: pending('equipe'),
  journal: pending('journal'),
  formation: pending('formation'),
  aide: pending('aide'),
  apropos: About,
};

/** The page a secondary device shows before its collaborator logs in. */
export function JoinPage() {
  return (
    <div class="orvane-centre">
      <section class="orvane-carte">
        <h1>Rejoindre l'équipe</h1>
      </section>
    </div>
  );
}
