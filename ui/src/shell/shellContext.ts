import type { UserAccount } from '../access/account';
import type { Invitation } from '../access/invitations';
import type { DocumentDescription, Orientation } from '../documents/types';
import type { FormDisplayPreferences } from '../engine/layout/displayPrefs';
import type { LanCoordinator } from '../lan/main/coordinator';
import type { ServerView } from '../lan/serverView';
import type { MutationSender } from '../workspace/writes';
import type { StoredRecord } from '../modules/types';
import type { PermissionSet } from '../access/roles';
import type { RecordStore } from '../store/recordStore';
import type { ChurchSettings } from './churchSettings';
import type { ScreenKey } from './navigation';
import type { ModuleCounts } from './startup';
import type { Theme } from './theme';

/** The backup dialog's two uses: write a backup, or restore a chosen file. */
export type BackupMode = 'export' | 'restauration';

export type SubView = 'liste' | 'formulaire' | 'fiche';

/** What every screen of the application receives from the shell. */
export interface ShellContext {
  store: RecordStore | null;
  compte: UserAccount;
  permissions: PermissionSet;
  secondaire: boolean;
  settings: ChurchSettings;
  counts: ModuleCounts;
  /** Every account of the device, as last read. */
  comptes: UserAccount[];
  /** Team invitations, newest first, as last stored. */
  invitations: Invitation[];
  /** Takes the invitation list the team screen has just stored. */
  setInvitations: (list: Invitation[]) => void;
  /** The invitation created last in this unlocked session, shown on the team screen. */
  invitationAffichee: Invitation | null;
  setInvitationAffichee: (invitation: Invitation | null) => void;
  /** The LAN server state (main device inside the desktop program). */
  serveur: ServerView;
  /** LAN sharing of the main device inside the desktop program; absent elsewhere. */
  partageWifi?: LanCoordinator | null;
  /** On a secondary device: the registers received from the main device. */
  tablesInstantane?: Readonly<Record<string, readonly StoredRecord[]>>;
  /** On a secondary device: sends one change to the main device. */
  envoyerMutation?: MutationSender;
  /** On a secondary device: the last exchange with the main device went through. */
  wifiEnLigne?: boolean;
  moduleId: string;
  /** Grows at each opening of a module from a menu: the workspace starts again on its list. */
  moduleVisite: number;
  phone: boolean;
  theme: Theme;
  deviceId: string;
  navigate: (ecran: ScreenKey, reset?: boolean) => void;
  openModule: (moduleId: string) => void;
  recount: () => Promise<void>;
  /** Reads the accounts again after the team screen changed them. */
  reloadAccounts: () => Promise<void>;
  /** Saves the church settings and shows `message` (a default text when absent). */
  saveSettings: (next: ChurchSettings, message?: string) => Promise<boolean>;
  /**
   * Changes the settings of the running session without storing them: the settings form's
   * working copy, which documents produced meanwhile use.
   */
  editSettings: (next: ChurchSettings) => void;
  /** Opens the backup pass-phrase dialog; absent while this build has no backup dialog. */
  openBackupDialog?: (mode: BackupMode, file?: File) => void;
  /** Shows one line in the information bar of the current screen. */
  showMessage: (text: string) => void;
  /** The update reminder dot is due (main device); a finished check hides it. */
  rappelMaj: boolean;
  masquerRappelMaj: () => void;
  /** The version whose welcome card the home screen shows, or null. */
  versionBienvenue: string | null;
  fermerBienvenue: () => void;
  trainingMode: boolean;
  setTrainingMode: (on: boolean) => void;
  formDisplay: FormDisplayPreferences;
  setFormDisplay: (prefs: FormDisplayPreferences) => void;
  /** Opens the document viewer on a document built by a screen. */
  openDocument: (request: ShellDocumentRequest) => void;
  /** Reported by the module workspace. */
  setFormDirty: (dirty: boolean) => void;
  setSubView: (view: SubView) => void;
  /**
   * Asks whether to put back the registers replaced by the last restore (the shell hosts
   * the question); absent where backups are not offered.
   */
  annulerRestauration?: () => void;
}

/** A document a screen asks the shell to show: built again at each orientation change. */
export interface ShellDocumentRequest {
  build: (orientation: Orientation) => DocumentDescription;
  /** File base, "Synthese-snc" for instance. */
  base: string;
  startOrientation: Orientation;
}
