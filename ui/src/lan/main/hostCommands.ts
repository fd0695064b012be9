import { invoke, type HostAnswer } from '../../platform/host';
import { parseServerState, type ServerView } from '../serverView';

/** The LAN server's commands of the desktop host, their text answers parsed. */

export const LAN_PORT = 47820;

const isObject = (v: unknown): v is Record<string, unknown> =>
  v !== null && typeof v === 'object' && !Array.isArray(v);

function parseObject(text: unknown): Record<string, unknown> | null {
  if (typeof text !== 'string') return null;
  try {
    const parsed: unknown = JSON.parse(text);
    return isObject(parsed) ? parsed : null;
  } catch {
    return null;
  }
}

export async function startServer(snapshotJson: string): Promise<HostAnswer<ServerView>> {
  const answer = await invoke<string>('demarrer_serveur_wifi', { port: LAN_PORT, snapshotJson });
  return answer.ok ? { ok: true, value: parseServerState(answer.value) } : answer;
}

export async function stopServer(): Promise<HostAnswer<null>> {
  const answer = await invoke('arreter_serveur_wifi');
  return answer.ok ? { ok: true, value: null } : answer;
}

export async function pushSnapshot(snapshotJson: string): Promise<HostAnswer<number | null>> {
  const answer = await invoke<string>('maj_snapshot_wifi', { snapshotJson });
  if (!answer.ok) return answer;
  const revision = parseObject(answer.value)?.revision;
  return { ok: true, value: typeof revision === 'number' ? revision : null };
}

/** What a pull hands back: the queued changes and what the server changed. */
export interface PullAnswer {
  mutations: unknown[];
  comptes_maj: unknown;
  invitations_maj: unknown;
  sessions?: Record<string, unknown>[];
  revision?: number;
}

export async function pullMutations(): Promise<HostAnswer<PullAnswer>> {
  const answer = await invoke<string>('tirer_mutations_wifi');
  if (!answer.ok) return answer;
  const body = parseObject(answer.value);
  if (!body) return { ok: false, message: 'Réponse du serveur Wi-Fi illisible.' };
  const { mutations, comptes_maj, invitations_maj, sessions, revision } = body;
  return {
    ok: true,
    value: {
      mutations: Array.isArray(mutations) ? mutations : [],
      comptes_maj,
      invitations_maj,
      sessions: Array.isArray(sessions) ? sessions.filter(isObject) : undefined,
      revision: typeof revision === 'number' ? revision : undefined,
    },
  };
}

export async function revokeSession(token: string): Promise<HostAnswer<null>> {
  const answer = await invoke('revoquer_session_wifi', { token });
  return answer.ok ? { ok: true, value: null } : answer;
}
