import type { Reply } from './answers';
import type { MutationRequest } from './mutationRequest';

/** The requests of a secondary device to the server that served its page (relative addresses). */
export interface LanApi {
  /**
   * The server's information. With `awaitedRevision` (the revision held), the server answers
   * once its revision is another one, or after a while; `signal` gives up waiting.
   */
  info(awaitedRevision?: number, signal?: AbortSignal): Promise<Reply>;
  redeem(code: string, deviceLabel: string): Promise<Reply>;
  salt(identifiant: string): Promise<Reply>;
  login(body: LoginBody): Promise<Reply>;
  snapshot(token: string, knownRevision?: number, tablesSince?: number): Promise<Reply>;
  mutate(token: string, m: MutationRequest, force: boolean): Promise<Reply>;
  logout(token: string): Promise<void>;
}

export interface LoginBody {
  identifiant: string;
  pin_hash_hex: string;
  mot_de_passe_hash_hex: string;
  code_invite: string;
  nouveau_sel_hex: string;
  nouveau_pin_hash_hex: string;
  nouveau_mdp_hash_hex: string;
  device_label: string;
}

const JSON_ACCEPT = { Accept: 'application/json' };

async function exchange(fetcher: typeof fetch, url: string, init: RequestInit): Promise<Reply> {
  let response: Response;
  try {
    response = await fetcher(url, { cache: 'no-store', ...init });
  } catch {
    return { status: 'reseau' };
  }
  let body: unknown = null;
  try {
    body = await response.json();
  } catch {
    // Not JSON: the status alone decides.
  }
  return { status: response.status, body };
}

const bearer = (token: string) => ({ ...JSON_ACCEPT, Authorization: `Bearer ${token}` });
const post = (headers: Record<string, string>, body: unknown): RequestInit => ({
  method: 'POST',
  headers: { ...headers, 'Content-Type': 'application/json' },
  body: JSON.stringify(body),
});

export function lanApi(fetcher: typeof fetch = (...a) => fetch(...a)): LanApi {
  return {
    info: (awaitedRevision, signal) =>
      exchange(
        fetcher,
        awaitedRevision === undefined
          ? '/api/wifi/info'
          : `/api/wifi/info?attendre_revision=${awaitedRevision}`,
        signal ? { headers: JSON_ACCEPT, signal } : { headers: JSON_ACCEPT },
      ),
    redeem: (code, deviceLabel) =>
      exchange(
        fetcher,
        '/api/wifi/rejoindre',
        post(JSON_ACCEPT, { code: code.trim(), device_label: deviceLabel }),
      ),
    salt: (identifiant) =>
      exchange(
        fetcher,
        `/api/wifi/salt?identifiant=${encodeURIComponent(identifiant.trim().toLowerCase())}`,
        { headers: JSON_ACCEPT },
      ),
    login: (body) => exchange(fetcher, '/api/wifi/login', post(JSON_ACCEPT, body)),
    // With the revision already held, a server that has nothing newer may leave the tables
    // out; with the revision of the tables held, it may send only those changed since.
    snapshot: (token, knownRevision, tablesSince) => {
      const query = [
        knownRevision === undefined ? '' : `revision_connue=${knownRevision}`,
        tablesSince === undefined ? '' : `tables_depuis=${tablesSince}`,
      ].filter((part) => part !== '');
      return exchange(
        fetcher,
        query.length === 0 ? '/api/wifi/snapshot' : `/api/wifi/snapshot?${query.join('&')}`,
        { headers: bearer(token) },
      );
    },
    mutate: (token, m, force) =>
      exchange(fetcher, '/api/wifi/mutate', post(bearer(token), { ...m, force })),
    logout: async (token) => {
      await exchange(fetcher, '/api/wifi/logout', post(bearer(token), {}));
    },
  };
}
