import type { ComponentType } from 'preact';
import { ModuleWorkspace } from '../workspace/ModuleWorkspace';
import { TeamScreen } from '../access/team/TeamScreen';
import { UpdatesScreen } from '../updates/UpdatesScreen';
import { About } from './About';
import { AuditJournalScreen } from './AuditJournalScreen';
import { Dashboard } from './Dashboard';
import type { ScreenKey } from './navigation';
import { screenTable } from './screenTable';
import type { ShellContext } from './shellContext';

export type ScreenComponent = ComponentType<{ shell: ShellContext }>;

/** A screen whose content is not installed in this build yet: its title only. */
function Pending({ ecran }: { ecran: ScreenKey }) {
  const title = screenTable[ecran].titreDefaut;
  return (
    <section class="orvane-carte">
      <h2>{title}</h2>
    </section>
  );
}

const pending =
  (ecran: ScreenKey): ScreenComponent =>
  () => <Pending ecran={ecran} />;

/** The register workspace of the current module, with training mode and its practice request. */
function ModuleScreen({ shell }: { shell: ShellContext }) {
  return (
    <ModuleWorkspace
      key={shell.moduleId}
      shell={{
        ...shell,
        formation: shell.trainingMode,
        demanderEntrainement: (moduleId) => {
          shell.setTrainingMode(true);
          shell.openModule(moduleId);
        },
      }}
    />
  );
}

/** The component of each screen key: one entry per screen. */
export const screenComponents: Record<ScreenKey, ScreenComponent> = {
  accueil: Dashboard,
  module: ModuleScreen,
  parametres: pending('parametres'),
  mises_a_jour: UpdatesScreen,
  equipe: TeamScreen,
  journal: AuditJournalScreen,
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
