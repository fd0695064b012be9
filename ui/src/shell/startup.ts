import { validAccounts, type UserAccount } from '../access/account';
import { INVITATIONS_KEY, readInvitationList, type Invitation } from '../access/invitations';
import { SESSION_KEY, startupSession, type StartupSession } from '../access/session';
import { readServerState, type ServerView } from '../lan/serverView';
import { catalogue } from '../modules/catalogue';
import { sessionStore } from '../platform/storage';
import type { RecordStore } from '../store/recordStore';
import { readChurchSettings, type ChurchSettings } from './churchSettings';

export type ModuleCounts = Record<string, number>;

/** Operational records of each module, keyed by module id. */
export async function countRecords(store: RecordStore): Promise<ModuleCounts> {
  const counts: ModuleCounts = {};
  for (const m of catalogue) counts[m.id] = await store.countOperational(m.table);
  return counts;
}

export async function readAccounts(store: RecordStore): Promise<UserAccount[]> {
  return validAccounts(await store.readAll('comptes'));
}

export async function readSettings(store: RecordStore): Promise<ChurchSettings> {
  return readChurchSettings(await store.readValue('parametres', 'structure'));
}

export async function readInvitations(store: RecordStore): Promise<Invitation[]> {
  return readInvitationList(await store.readValue('meta', INVITATIONS_KEY));
}

export interface MainDeviceStart {
  accounts: UserAccount[];
  session: StartupSession;
  settings: ChurchSettings;
  invitations: Invitation[];
  /** The LAN server state; not running outside the desktop program. */
  serveur: ServerView;
  counts: ModuleCounts;
}

/** Start-up reads of the main device, in order. */
export async function startMainDevice(store: RecordStore): Promise<MainDeviceStart> {
  const accounts = await readAccounts(store);
  const session = startupSession(accounts, sessionStore.get(SESSION_KEY));
  const settings = await readSettings(store);
  const invitations = await readInvitations(store);
  const serveur = await readServerState();
  const counts = await countRecords(store);
  return { accounts, session, settings, invitations, serveur, counts };
}
