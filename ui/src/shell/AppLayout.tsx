import type { ComponentChildren } from 'preact';
import { useEffect, useRef, useState } from 'preact/hooks';
import type { UserAccount } from '../access/account';
import type { Invitation } from '../access/invitations';
import { ShellDocumentViewer } from '../documents/ShellDocumentViewer';
import type { FormDisplayPreferences } from '../engine/layout/displayPrefs';
import type { MutationSender } from '../workspace/writes';
import type { LanCoordinator } from '../lan/main/coordinator';
import type { ServerView } from '../lan/serverView';
import type { StoredRecord } from '../modules/types';
import type { ConflictResolver } from '../sync/SyncDialogsHost';
import type { PermissionSet } from '../access/roles';
import { moduleById } from '../modules/catalogue';
import type { RecordStore } from '../store/recordStore';
import { markBackHandled, requestBack } from './backButton';
import type { ChurchSettings } from './churchSettings';
import { Header } from './Header';
import { LeaveDialog } from './LeaveDialog';
import { BottomBar, ModulesDrawer, PlusDrawer, Sidebar, type MenuState } from './Menus';
import {
  backAction,
  pushHistory,
  sendCancelable,
  type Location,
  type ScreenKey,
} from './navigation';
import { screenComponents } from './screens';
import { bottomBarShown, navigationAllowed, screenTable } from './screenTable';
import type { ShellContext, ShellDocumentRequest, SubView } from './shellContext';
import type { ModuleCounts } from './startup';
import { otherTheme, type Theme } from './theme';
import { useKeyboardOpen } from './usePhoneLayout';
import { useUpdateReminder } from '../updates/useUpdateReminder';
import { dismissWelcome, pendingWelcomeVersion } from '../updates/welcome';
import { SyncDialogsHost } from '../sync/SyncDialogsHost';
import { useSyncDialogs } from '../sync/useSyncDialogs';

interface Props {
  store: RecordStore | null;
  compte: UserAccount;
  comptes: UserAccount[];
  permissions: PermissionSet;
  secondaire: boolean;
  settings: ChurchSettings;
  counts: ModuleCounts;
  invitations: Invitation[];
  setInvitations: (list: Invitation[]) => void;
  serveur: ServerView;
  recount: () => Promise<void>;
  reloadAccounts: () => Promise<void>;
  saveSettings: (next: ChurchSettings) => Promise<{ ok: boolean; message: string }>;
  editSettings: (next: ChurchSettings) => void;
  trainingMode: boolean;
  setTrainingMode: (on: boolean) => void;
  formDisplay: FormDisplayPreferences;
  setFormDisplay: (prefs: FormDisplayPreferences) => void;
  phone: boolean;
  theme: Theme;
  setTheme: (theme: Theme) => void;
  deviceId: string;
  onLock: () => void;
  /** LAN sharing of the main device inside the desktop program. */
  partageWifi?: LanCoordinator | null;
  /** The Wi-Fi banner of a secondary device. */
  banner?: ComponentChildren;
  tablesInstantane?: Readonly<Record<string, readonly StoredRecord[]>>;
  envoyerMutation?: MutationSender;
  wifiEnLigne?: boolean;
  /** Settles a conflict elsewhere than in this device's store (a secondary device). */
  resolveConflict?: ConflictResolver;
}

type Drawer = 'modules' | 'plus' | null;

export function AppLayout(p: Props) {
  const [ecran, setEcran] = useState<ScreenKey>('accueil');
  const [moduleId, setModuleId] = useState('module1');
  // Each opening from a menu counts, so that the module's entry brings its list back from a sheet.
  const [moduleVisit, setModuleVisit] = useState(0);
  const [history, setHistory] = useState<Location[]>([]);
  const [subView, setSubView] = useState<SubView>('liste');
  const [formDirty, setFormDirty] = useState(false);
  const [drawer, setDrawer] = useState<Drawer>(null);
  const [sidebarFolded, setSidebarFolded] = useState(false);
  const [pendingLeave, setPendingLeave] = useState<(() => void) | null>(null);
  const [message, setMessage] = useState('');
  const [viewed, setViewed] = useState<ShellDocumentRequest | null>(null);
  const [invitationAffichee, setInvitationAffichee] = useState<Invitation | null>(null);
  const keyboardOpen = useKeyboardOpen();
  const sync = useSyncDialogs(setMessage);
  const backupsOffered = p.permissions.peutGererParametres && !p.secondaire && p.store !== null;
  const reminder = useUpdateReminder(!p.secondaire);
  const [welcome, setWelcome] = useState<string | null>(() =>
    p.secondaire ? null : pendingWelcomeVersion(),
  );

  const here: Location = ecran === 'module' ? { ecran, moduleId } : { ecran };

  /** Runs a navigation, or holds it behind the leave dialog when a module form is dirty. */
  function guarded(go: () => void) {
    if (ecran === 'module' && formDirty) {
      setDrawer(null);
      setPendingLeave(() => go);
      return;
    }
    go();
  }

  function navigate(target: ScreenKey, reset = false) {
    if (!navigationAllowed(target, p.permissions, p.secondaire)) return;
    guarded(() => {
      setHistory((h) =>
        reset || target === 'accueil' ? [] : pushHistory(h, here, { ecran: target }),
      );
      setDrawer(null);
      setSubView('liste');
      setMessage('');
      setEcran(target);
      window.scrollTo(0, 0);
      if (target === 'accueil') void p.recount();
      if (target === 'equipe') void p.reloadAccounts();
    });
  }

  function openModule(id: string) {
    if (!moduleById(id)) return;
    guarded(() => {
      setHistory((h) => pushHistory(h, here, { ecran: 'module', moduleId: id }));
      setFormDirty(false);
      setSubView('liste');
      setModuleId(id);
      setModuleVisit((v) => v + 1);
      setMessage('');
      setEcran('module');
      setDrawer(null);
      window.scrollTo(0, 0);
    });
  }

  function back() {
    markBackHandled();
    const outcome = backAction(
      {
        apercuOuvert: viewed !== null,
        sortieEnAttente: pendingLeave !== null,
        dialogueSauvegardeOuvert: sync.backupOpen,
        conflitsEnAttente: sync.conflictsPending,
        tiroirOuvert: drawer !== null,
        historique: history,
        courant: here,
      },
      (name) => sendCancelable(name),
    );
    switch (outcome.etape) {
      case 'fermer-apercu':
        setViewed(null);
        break;
      case 'abandonner-sortie':
        setPendingLeave(null);
        break;
      case 'fermer-sauvegarde':
        sync.closeBackup();
        break;
      case 'reporter-conflits':
        sync.postponeConflicts();
        break;
      case 'fermer-tiroirs':
        setDrawer(null);
        break;
      case 'aller':
        setHistory(outcome.historique);
        if (outcome.cible.ecran === 'module' && outcome.cible.moduleId)
          setModuleId(outcome.cible.moduleId);
        setSubView('liste');
        setEcran(outcome.cible.ecran);
        if (outcome.cible.ecran === 'accueil') void p.recount();
        break;
      default:
        break;
    }
  }

  // The window listeners always call the back action of the latest render.
  const backRef = useRef(back);
  backRef.current = back;
  useEffect(() => {
    const onBack = () => backRef.current();
    window.addEventListener('orvane-back', onBack);
    if (window.location.pathname.includes('rejoindre-equipe')) {
      return () => window.removeEventListener('orvane-back', onBack);
    }
    // The browser's or phone's back button never leaves the application.
    const guard = { orvaneGuard: 1 };
    window.history.replaceState(guard, '');
    window.history.pushState(guard, '');
    const onPop = () => {
      backRef.current();
      window.history.pushState(guard, '');
    };
    window.addEventListener('popstate', onPop);
    return () => {
      window.removeEventListener('orvane-back', onBack);
      window.removeEventListener('popstate', onPop);
    };
  }, []);

  function toggleTheme() {
    p.setTheme(otherTheme(p.theme));
  }

  function lock() {
    setDrawer(null);
    p.onLock();
  }

  const menu: MenuState = {
    ecran,
    moduleId,
    permissions: p.permissions,
    secondaire: p.secondaire,
    theme: p.theme,
    navigate,
    openModule,
    toggleTheme,
    lock,
    rappelMaj: reminder.due,
  };

  const shell: ShellContext = {
    store: p.store,
    compte: p.compte,
    comptes: p.comptes,
    permissions: p.permissions,
    secondaire: p.secondaire,
    settings: p.settings,
    counts: p.counts,
    invitations: p.invitations,
    setInvitations: p.setInvitations,
    invitationAffichee,
    setInvitationAffichee,
    serveur: p.serveur,
    partageWifi: p.partageWifi,
    tablesInstantane: p.tablesInstantane,
    envoyerMutation: p.envoyerMutation,
    wifiEnLigne: p.wifiEnLigne,
    moduleId,
    moduleVisite: moduleVisit,
    phone: p.phone,
    theme: p.theme,
    deviceId: p.deviceId,
    navigate,
    openModule,
    recount: p.recount,
    reloadAccounts: p.reloadAccounts,
    saveSettings: async (next, text) => {
      const result = await p.saveSettings(next);
      setMessage(result.ok ? (text ?? result.message) : result.message);
      return result.ok;
    },
    editSettings: p.editSettings,
    showMessage: setMessage,
    openDocument: (request) => {
      setDrawer(null);
      setViewed(request);
    },
    rappelMaj: reminder.due,
    masquerRappelMaj: reminder.hide,
    versionBienvenue: welcome,
    fermerBienvenue: () => {
      dismissWelcome();
      setWelcome(null);
    },
    trainingMode: p.trainingMode,
    setTrainingMode: p.setTrainingMode,
    formDisplay: p.formDisplay,
    setFormDisplay: p.setFormDisplay,
    setFormDirty,
    setSubView,
    // Backups belong to the accounts that manage the settings, on the main device only.
    ...(backupsOffered
      ? { openBackupDialog: sync.openBackup, annulerRestauration: sync.askUndo }
      : {}),
  };

  const descriptor = screenTable[ecran];
  const Screen = screenComponents[ecran];
  const identifiant = p.compte.identifiant;

  return (
    <div class={`orvane-appli${sidebarFolded ? ' orvane-replie' : ''}`}>
      <div class="orvane-bannieres">
        {p.banner}
        {p.trainingMode && (
          <div class="orvane-banniere orvane-banniere-formation">
            <span>Mode formation — Données fictives isolées</span>
            <button type="button" class="orvane-bouton" onClick={() => p.setTrainingMode(false)}>
              Revenir au mode opérationnel
            </button>
          </div>
        )}
      </div>
      <Header
        phone={p.phone}
        actions={{
          showBack: ecran !== 'accueil',
          onBack: requestBack,
          onToggleModules: () => setDrawer(drawer === 'modules' ? null : 'modules'),
          sidebarFolded,
          onToggleSidebar: () => setSidebarFolded(!sidebarFolded),
          theme: p.theme,
          onToggleTheme: toggleTheme,
          onSettings:
            p.permissions.peutGererParametres && !p.secondaire
              ? () => navigate('parametres')
              : null,
          lockLabel: p.secondaire ? 'Déconnecter la session Wi-Fi' : 'Verrouiller la session',
          lockTooltip: p.secondaire
            ? `Déconnexion (${identifiant})`
            : `Verrouiller (${identifiant})`,
          onLock: lock,
        }}
      />
      {drawer === 'modules' && <ModulesDrawer m={menu} onClose={() => setDrawer(null)} />}
      <div class="orvane-corps">
        {!sidebarFolded && <Sidebar m={menu} />}
        <main class="orvane-principal-zone" key={sync.dataVersion}>
          {descriptor.barreContexte && (
            <div class="orvane-barre-contexte">
              <button type="button" class="orvane-bouton-texte" onClick={requestBack}>
                Retour
              </button>
              <strong>{descriptor.titreDefaut}</strong>
              {descriptor.boutonAccueil && (
                <button
                  type="button"
                  class="orvane-bouton-texte"
                  onClick={() => navigate('accueil', true)}
                >
                  {screenTable.accueil.titreDefaut}
                </button>
              )}
            </div>
          )}
          {message && (
            <div class="orvane-barre-info">
              <p role="status">{message}</p>
              <button type="button" class="orvane-bouton-texte" onClick={() => setMessage('')}>
                Fermer
              </button>
            </div>
          )}
          <Screen shell={shell} />
        </main>
      </div>
      {drawer === 'plus' && <PlusDrawer m={menu} onClose={() => setDrawer(null)} />}
      {p.phone && bottomBarShown(ecran, subView, keyboardOpen) && (
        <BottomBar
          m={menu}
          plusOpen={drawer === 'plus'}
          onPlus={() => setDrawer(drawer === 'plus' ? null : 'plus')}
        />
      )}
      {viewed && (
        <ShellDocumentViewer
          build={viewed.build}
          base={viewed.base}
          startOrientation={viewed.startOrientation}
          onClose={() => setViewed(null)}
        />
      )}
      <SyncDialogsHost sync={sync} shell={shell} resoudre={p.resolveConflict} />
      {pendingLeave && (
        <LeaveDialog
          onStay={() => setPendingLeave(null)}
          onLeave={() => {
            const go = pendingLeave;
            setPendingLeave(null);
            setFormDirty(false);
            go();
          }}
        />
      )}
    </div>
  );
}
