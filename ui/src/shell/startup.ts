import { readAccountRows, type UserAccount } from '../access/account';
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

/** The usable accounts, and how many rows of `comptes` are damaged. */
export async function readAccounts(
  store: RecordStore,
): Promise<{ comptes: UserAccount[]; endommages: number }> {
  return readAccountRows(await store.readAll('comptes'));
}

export async function readSettings(store: RecordStore): Promise<ChurchSettings> {
  return readChurchSettings(await store.readValue('parametres', 'structure'));
}

export async function readInvitations(store: RecordStore): Promise<Invitation[]> {
  return readInvitationList(await store.readValue('meta', INVITATIONS_KEY));
}

export interface MainDeviceStart {
  accounts: UserAccount[];
  /** Rows of `comptes` that are not usable accounts (fields missing). */
  damagedAccounts: number;
  session: StartupSession;
  settings: ChurchSettings;
  invitations: Invitation[];
  /** The LAN server state; not running outside the desktop program. */
  serveur: ServerView;
  counts: ModuleCounts;
}

/** Start-up reads of the main device, in order. */
export async function startMainDevice(store: RecordStore): Promise<MainDeviceStart> {
  const { comptes: accounts, endommages: damagedAccounts } = await readAccounts(store);
  const session = startupSession(accounts, sessionStore.get(SESSION_KEY), damagedAccounts);
  const settings = await readSettings(store);
  const invitations = await readInvitations(store);
  const serveur = await readServerState();
  const counts = await countRecords(store);
  return { accounts, damagedAccounts, session, settings, invitations, serveur, counts };
}
