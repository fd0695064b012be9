import { hasHost, invoke } from '../platform/host';

/** The interface's copy of the desktop host's LAN server state. */
export interface ServerView {
  actif: boolean;
  ip: string;
  port: number;
  /** "http://<ip>:<port>" while running, "" when stopped. */
  url_base: string;
  sessions: Record<string, unknown>[];
  revision: number;
}

/** Before the host's first answer, after a stop, and whenever the state cannot be read. */
export const DEFAULT_SERVER_VIEW: ServerView = {
  actif: false,
  ip: '127.0.0.1',
  port: 47820,
  url_base: '',
  sessions: [],
  revision: 0,
};

const isObject = (v: unknown): v is Record<string, unknown> =>
  v !== null && typeof v === 'object' && !Array.isArray(v);

/**
 * Reads the server state from its JSON text. Text that is not a JSON object gives the
 * default view; a key of the wrong type keeps its default value.
 */
export function parseServerState(text: unknown): ServerView {
  if (typeof text !== 'string') return { ...DEFAULT_SERVER_VIEW };
  let parsed: unknown;
  try {
    parsed = JSON.parse(text);
  } catch {
    return { ...DEFAULT_SERVER_VIEW };
  }
  if (!isObject(parsed)) return { ...DEFAULT_SERVER_VIEW };
  const d = DEFAULT_SERVER_VIEW;
  const { actif, ip, port, url_base, sessions, revision } = parsed;
  return {
    actif: typeof actif === 'boolean' ? actif : d.actif,
    ip: typeof ip === 'string' ? ip : d.ip,
    port:
      Number.isInteger(port) && (port as number) > 0 && (port as number) < 65536
        ? (port as number)
        : d.port,
    url_base: typeof url_base === 'string' ? url_base : d.url_base,
    sessions: Array.isArray(sessions) ? sessions.filter(isObject) : [],
    revision: Number.isInteger(revision) && (revision as number) >= 0 ? (revision as number) : 0,
  };
}

/**
 * Asks the desktop host for the LAN server state; without the host, or when the call
 * fails, the server is taken as not running.
 */
export async function readServerState(): Promise<ServerView> {
  if (!hasHost()) return { ...DEFAULT_SERVER_VIEW };
  const answer = await invoke<string>('etat_serveur_wifi');
  return answer.ok ? parseServerState(answer.value) : { ...DEFAULT_SERVER_VIEW };
}
