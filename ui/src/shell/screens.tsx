import type { ComponentType } from 'preact';
import { ModuleWorkspace } from '../workspace/ModuleWorkspace';
import { TeamScreen } from '../access/team/TeamScreen';
import { UpdatesScreen } from '../updates/UpdatesScreen';
import { About } from './About';
import { AuditJournalScreen } from './AuditJournalScreen';
import { Dashboard } from './Dashboard';
import { HelpScreen } from './help/HelpScreen';
import { SettingsScreen } from './settings/SettingsScreen';
import { TrainingScreen } from '../training/TrainingScreen';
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
