import { useEffect, useRef, useState } from 'preact/hooks';
import type { UserAccount } from '../access/account';
import type { Invitation } from '../access/invitations';
import { LockScreen } from '../access/LockScreen';
import { createOwnerAccount } from '../access/ownerAccount';
import { SETUP_DRAFT_KEY } from '../access/ownerSetup';
import { OwnerSetupScreen } from '../access/OwnerSetupScreen';
import { issueRecoveryCode, resetPinWithRecoveryCode } from '../access/pinRecovery';
import { RecoveryCodeCard } from '../access/RecoveryCodeCard';
import { rolePermissions } from '../access/roles';
import {
  closeSession,
  openSession,
  REASON_MANUAL,
  REASON_STARTUP,
  SECONDARY_DEVICE_RULE,
} from '../access/session';
import { useAutoLock } from '../access/useAutoLock';
import {
  applyFormDisplay,
  readFormDisplay,
  type FormDisplayPreferences,
} from '../engine/layout/displayPrefs';
import { useLanCoordinator } from '../lan/main/useLanCoordinator';
import { deviceLabel } from '../lan/secondary/deviceLabel';
import { lanApi } from '../lan/secondary/lanApi';
import { DISCONNECTED_BY_CHOICE, type SecondaryClient } from '../lan/secondary/secondaryClient';
import { operationalCount } from '../lan/secondary/snapshotOverlay';
import { createSecondaryClient, useSecondaryClient } from '../lan/secondary/useSecondaryClient';
import { WifiBanner } from '../lan/secondary/WifiBanner';
import { DEFAULT_SERVER_VIEW, type ServerView } from '../lan/serverView';
import { catalogue } from '../modules/catalogue';
import type { ConflictChoice, ConflictEntry } from '../sync/conflicts';
import { syncMessages } from '../sync/messages';
import { identity } from '../platform/identity';
import { localStore, sessionStore } from '../platform/storage';
import { getRecordStore, type RecordStore } from '../store/recordStore';
import { AppLayout } from './AppLayout';
import { readChurchSettings, type ChurchSettings } from './churchSettings';
import { deviceShortId } from './deviceId';
import { Header } from './Header';
import { saveChurchSettings } from './saveChurchSettings';
import { hasHost } from '../platform/host';
import { lazyComponent } from './lazyComponent';
import { detectSecondary, pageClues, type DeviceDecision } from './secondaryDetection';
import { countRecords, readAccounts, startMainDevice, type ModuleCounts } from './startup';
import { usePhoneLayout } from './usePhoneLayout';
import { applyTheme, readTheme, writeTheme, type Theme } from './theme';
import { prepareRegisterLists } from '../workspace/prepareLists';
import { drawListOutOfSight } from '../workspace/listWarmUp';
import { currencyLabel } from '../engine/layout/currency';

/** The join page of a phone or tablet: the main device never needs it. */
const JoinPage = lazyComponent(() => import('../lan/secondary/JoinPage').then((m) => m.JoinPage));

/** A package conflict cannot be settled from a phone. */
const NOT_HERE = "ce conflit se règle sur l'appareil maître.";

interface Session {
  accounts: UserAccount[];
  /** Rows of the accounts table that are not usable accounts. */
  damaged: number;
  compte: UserAccount | null;
  locked: boolean;
  reason: string;
}

export function App() {
  const [ready, setReady] = useState(false);
  const [failure, setFailure] = useState('');
  const [device, setDevice] = useState<DeviceDecision>({ secondaire: false });
  const [store, setStore] = useState<RecordStore | null>(null);
  const [session, setSession] = useState<Session>({
    accounts: [],
    damaged: 0,
    compte: null,
    locked: false,
    reason: '',
  });
  const [settings, setSettings] = useState<ChurchSettings>(() => readChurchSettings(undefined));
  const [counts, setCounts] = useState<ModuleCounts>({});
  const [invitations, setInvitations] = useState<Invitation[]>([]);
  const [serveur, setServeur] = useState<ServerView>(DEFAULT_SERVER_VIEW);
  const [startView, setStartView] = useState<ServerView | null>(null);
  const [client, setClient] = useState<SecondaryClient | null>(null);
  const lan = useSecondaryClient(client);
  const api = useRef(lanApi()).current;
  const [theme, setTheme] = useState<Theme>(() => readTheme(localStore));
  const [trainingMode, setTrainingMode] = useState(false);
  // The owner's recovery code, shown once before the application opens.
  const [recoveryCode, setRecoveryCode] = useState<string | null>(null);
  const phone = usePhoneLayout();
  const [formDisplay, setFormDisplay] = useState<FormDisplayPreferences>(() =>
    readFormDisplay(localStore, phone ? 'phone' : 'desktop'),
  );
  const deviceId = useRef(deviceShortId(localStore)).current;

  useEffect(() => {
    void (async () => {
      try {
        const decision = await detectSecondary(pageClues(window.location, document, hasHost()));
        setDevice(decision);
        if (decision.secondaire) {
          const secondary = createSecondaryClient(api);
          await secondary.resume();
          setClient(secondary);
          setReady(true);
          return;
        }
        const opened = await getRecordStore();
        const start = await startMainDevice(opened);
        setStore(opened);
        setSettings(start.settings);
        setInvitations(start.invitations);
        setServeur(start.serveur);
        setStartView(start.serveur);
        setCounts(start.counts);
        const s = start.session;
        setSession({
          accounts: start.accounts,
          damaged: start.damagedAccounts,
          compte: s.etat === 'ouverte' || s.etat === 'verrouillee' ? s.compte : null,
          locked: s.etat === 'verrouillee',
          reason: s.etat === 'verrouillee' ? s.raison : '',
        });
        setReady(true);
      } catch (error) {
        setFailure(
          `Ouverture des données locales impossible : ${error instanceof Error ? error.message : String(error)}`,
        );
      }
    })();
  }, []);

  // The account's theme is loaded when the account changes.
  const accountId = session.compte?.id ?? null;
  useEffect(() => {
    if (accountId) setTheme(readTheme(localStore, accountId));
  }, [accountId]);

  // Form display preferences follow the account and the phone layout.
  useEffect(() => {
    const layout = phone ? 'phone' : 'desktop';
    const prefs = readFormDisplay(localStore, layout, accountId);
    setFormDisplay(
      applyFormDisplay(prefs, layout, accountId, localStore, document.documentElement),
    );
  }, [accountId, phone]);

  useEffect(() => {
    applyTheme(theme);
    writeTheme(localStore, theme, accountId);
  }, [theme, accountId, session.locked]);

  // The lock screen shows the device's theme, not the account's.
  useEffect(() => {
    if (session.locked) setTheme(readTheme(localStore));
  }, [session.locked]);

  // Once the session is open, the registers' lists are made ready while nothing else runs.
  const sessionOpen = session.compte !== null && !session.locked;
  useEffect(() => {
    if (!store || device.secondaire || !sessionOpen) return;
    let stopped = false;
    const currency = currencyLabel(settings.devise);
    void prepareRegisterLists(
      store,
      () => stopped,
      (module, listed, sort) => drawListOutOfSight(module, listed, sort, currency),
    ).catch(() => undefined);
    return () => {
      stopped = true;
    };
  }, [store, device.secondaire, sessionOpen, settings.devise]);

  const lockSession = (reason: string) => {
    closeSession(sessionStore);
    setSession((s) => ({ ...s, locked: true, reason }));
  };
  useAutoLock(
    ready && !device.secondaire && session.compte !== null && !session.locked,
    lockSession,
  );
  // A secondary device ends its Wi-Fi session after 5 minutes without a touch.
  useAutoLock(
    ready && client !== null && lan?.compte != null,
    (reason) => client?.disconnect(reason, true),
    SECONDARY_DEVICE_RULE,
  );

  // Training on a secondary device stays on it: records and results in its own local store,
  // which never holds the registers.
  useEffect(() => {
    if (!device.secondaire || store) return;
    void getRecordStore()
      .then(setStore)
      .catch(() => setTrainingMode(false));
  }, [device.secondaire, store]);
  useEffect(() => {
    if (device.secondaire && lan?.compte == null) setTrainingMode(false);
  }, [device.secondaire, lan?.compte]);

  async function countOnly() {
    if (!store || device.secondaire) return;
    try {
      setCounts(await countRecords(store));
    } catch {
      // The counts on screen stay as they were; the next recount tries again.
    }
  }

  const coordinator = useLanCoordinator({
    store: device.secondaire ? null : store,
    startView,
    settings,
    invitations,
    actor: session.compte?.identifiant ?? '',
    setServeur,
    setInvitations,
    reloadAccounts,
    recount: () => void countOnly(),
  });

  /** The data changed here: recount, and hand the change to a running LAN server at once. */
  async function recount() {
    await countOnly();
    void coordinator?.pullPass();
  }

  async function saveSettings(next: ChurchSettings): Promise<{ ok: boolean; message: string }> {
    if (!store || !session.compte)
      return { ok: false, message: 'Base de données locale indisponible.' };
    const result = await saveChurchSettings(store, next, session.compte.identifiant);
    if (result.ok) {
      setSettings(next);
      void coordinator?.pullPass();
    }
    return result;
  }

  async function reloadAccounts() {
    if (!store) return;
    const { comptes, endommages } = await readAccounts(store);
    setSession((s) => ({ ...s, accounts: comptes, damaged: endommages }));
  }

  function unlock(compte: UserAccount) {
    openSession(sessionStore, compte);
    setSession((s) => ({
      ...s,
      accounts: s.accounts.map((a) => (a.id === compte.id ? compte : a)),
      compte,
      locked: false,
      reason: '',
    }));
    void recount();
    // An owner set up before recovery codes existed gets one now, shown once.
    if (store && compte.role === 'proprietaire' && !compte.secours_hash_hex) {
      void issueRecoveryCode(store, compte).then(
        (issued) => {
          setSession((s) => ({
            ...s,
            accounts: s.accounts.map((a) => (a.id === compte.id ? issued.compte : a)),
            compte: issued.compte,
          }));
          setRecoveryCode(issued.codeSecours);
        },
        () => undefined,
      );
    }
  }

  const resetPin = store
    ? (compte: UserAccount, code: string, pin: string, confirmation: string) =>
        resetPinWithRecoveryCode(store, compte, code, pin, confirmation)
    : undefined;

  async function createOwner(
    identifiant: string,
    pin: string,
    next: ChurchSettings,
  ): Promise<string | null> {
    if (!store) return 'Base de données locale indisponible.';
    try {
      const { compte: owner, codeSecours } = await createOwnerAccount(
        store,
        identifiant,
        pin,
        next,
      );
      // The set-up is done: its draft goes before the application opens.
      localStore.remove(SETUP_DRAFT_KEY);
      setRecoveryCode(codeSecours);
      openSession(sessionStore, owner);
      setSettings(next);
      setSession({ accounts: [owner], damaged: 0, compte: owner, locked: false, reason: '' });
      await recount();
      return null;
    } catch (error) {
      return `Création du compte impossible : ${error instanceof Error ? error.message : String(error)}`;
    }
  }

  /** What the application layout receives on both kinds of device. */
  function layoutProps(compte: UserAccount, shown: ChurchSettings, shownCounts: ModuleCounts) {
    return {
      store,
      compte,
      comptes: session.accounts,
      permissions: rolePermissions(compte.role),
      settings: shown,
      counts: shownCounts,
      invitations,
      setInvitations,
      serveur,
      recount,
      reloadAccounts,
      saveSettings,
      editSettings: setSettings,
      trainingMode,
      setTrainingMode,
      formDisplay,
      setFormDisplay: (prefs: FormDisplayPreferences) =>
        setFormDisplay(
          applyFormDisplay(
            prefs,
            phone ? 'phone' : 'desktop',
            compte.id,
            localStore,
            document.documentElement,
          ),
        ),
      phone,
      theme,
      setTheme,
      deviceId,
    };
  }

  if (failure) {
    return (
      <p class="orvane-chargement orvane-erreur" role="alert">
        {failure}
      </p>
    );
  }
  if (!ready) return <p class="orvane-chargement">{`Chargement de ${identity.nom}...`}</p>;

  if (device.secondaire) {
    if (!client || !lan?.compte) {
      return (
        <>
          <Header phone={phone} />
          <JoinPage
            api={api}
            info={device.info}
            inviteParam={device.inviteParam}
            message={lan?.message ?? ''}
            deviceLabel={deviceLabel(navigator.userAgent)}
            onLoggedIn={(token, compte, structure) => client?.loggedIn(token, compte, structure)}
          />
        </>
      );
    }
    const secondaryCounts: ModuleCounts = {};
    for (const m of catalogue) secondaryCounts[m.id] = operationalCount(lan.tables, m.table);
    const resolve = (entry: ConflictEntry, choice: ConflictChoice) =>
      entry.source === 'wifi'
        ? client.resolveConflict(entry, choice)
        : Promise.resolve({ ok: false, message: syncMessages.resolveFailed(NOT_HERE) });
    return (
      <AppLayout
        {...layoutProps(lan.compte, lan.settings, secondaryCounts)}
        secondaire
        banner={
          <WifiBanner
            compte={lan.compte}
            online={lan.online}
            pending={lan.pending}
            onSync={() => void client.synchronise()}
            onDisconnect={() => client.disconnect(DISCONNECTED_BY_CHOICE, true)}
          />
        }
        tablesInstantane={lan.tables}
        envoyerMutation={client.sendMutation}
        wifiEnLigne={lan.online}
        resolveConflict={resolve}
        onLock={() => client.disconnect(DISCONNECTED_BY_CHOICE, true)}
      />
    );
  }

  const compte = session.compte;
  if (!compte && session.damaged > 0) {
    // Rows exist but none can be unlocked: never the set-up over the existing data.
    return (
      <>
        <Header phone={phone} />
        <LockScreen
          accounts={[]}
          reason={REASON_STARTUP}
          damaged={session.damaged}
          onUnlock={unlock}
        />
      </>
    );
  }
  if (!compte) {
    return (
      <>
        <Header phone={phone} />
        <OwnerSetupScreen onCreate={createOwner} />
      </>
    );
  }
  if (!device.secondaire && session.locked) {
    return (
      <>
        <Header phone={phone} />
        <LockScreen
          accounts={session.accounts}
          reason={session.reason}
          damaged={session.damaged}
          onUnlock={unlock}
          onResetPin={resetPin}
        />
      </>
    );
  }
  if (recoveryCode) {
    return (
      <>
        <Header phone={phone} />
        <RecoveryCodeCard code={recoveryCode} onDone={() => setRecoveryCode(null)} />
      </>
    );
  }
  return (
    <AppLayout
      {...layoutProps(compte, settings, counts)}
      secondaire={false}
      partageWifi={coordinator}
      onLock={() => {
        writeTheme(localStore, theme, compte.id);
        lockSession(REASON_MANUAL);
      }}
    />
  );
}
