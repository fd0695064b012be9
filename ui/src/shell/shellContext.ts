import type { UserAccount } from '../access/account';
import type { PermissionSet } from '../access/roles';
import type { RecordStore } from '../store/recordStore';
import type { ChurchSettings } from './churchSettings';
import type { ScreenKey } from './navigation';
import type { ModuleCounts } from './startup';
import type { Theme } from './theme';

export type SubView = 'liste' | 'formulaire' | 'fiche';

/** What every screen of the application receives from the shell. */
export interface ShellContext {
  store: RecordStore | null;
  compte: UserAccount;
  permissions: PermissionSet;
  secondaire: boolean;
  settings: ChurchSettings;
  counts: ModuleCounts;
  moduleId: string;
  phone: boolean;
  theme: Theme;
  deviceId: string;
  navigate: (ecran: ScreenKey, reset?: boolean) => void;
  openModule: (moduleId: string) => void;
  recount: () => Promise<void>;
  /** Reads the accounts again after the team screen changed them. */
  reloadAccounts: () => Promise<void>;
  /** Reported by the module workspace. */
  setFormDirty: (dirty: boolean) => void;
  setSubView: (view: SubView) => void;
}
