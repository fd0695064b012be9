import type { ComponentType } from 'preact';
import { ModuleWorkspace } from '../workspace/ModuleWorkspace';
import { About } from './About';
import { Dashboard } from './Dashboard';
import { lazyComponent } from './lazyComponent';
import type { ScreenKey } from './navigation';
import type { ShellContext } from './shellContext';

export type ScreenComponent = ComponentType<{ shell: ShellContext }>;

/** The register workspace of the current module, with training mode and its practice request. */
function ModuleScreen({ shell }: { shell: ShellContext }) {
  return (
    <ModuleWorkspace
      key={`${shell.moduleId}:${shell.moduleVisite}`}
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

// The dashboard and the registers come with the program; the other screens are fetched the
// first time they are opened.
const SettingsScreen = lazyComponent(() =>
  import('./settings/SettingsScreen').then((m) => m.SettingsScreen),
);
const UpdatesScreen = lazyComponent(() =>
  import('../updates/UpdatesScreen').then((m) => m.UpdatesScreen),
);
const TeamScreen = lazyComponent(() =>
  import('../access/team/TeamScreen').then((m) => m.TeamScreen),
);
const AuditJournalScreen = lazyComponent(() =>
  import('./AuditJournalScreen').then((m) => m.AuditJournalScreen),
);
const TrainingScreen = lazyComponent(() =>
  import('../training/TrainingScreen').then((m) => m.TrainingScreen),
);
const HelpScreen = lazyComponent(() => import('./help/HelpScreen').then((m) => m.HelpScreen));

/** The component of each screen key: one entry per screen. */
export const screenComponents: Record<ScreenKey, ScreenComponent> = {
  accueil: Dashboard,
  module: ModuleScreen,
  parametres: SettingsScreen,
  mises_a_jour: UpdatesScreen,
  equipe: TeamScreen,
  journal: AuditJournalScreen,
  formation: TrainingScreen,
  aide: HelpScreen,
  apropos: About,
};
