/** What the page knows about itself before asking anything. */
export interface PageClues {
  /** The desktop host's command bridge is present. */
  hotePresent: boolean;
  /** The page's path contains "/rejoindre-equipe". */
  cheminRejoindre: boolean;
  /** The trimmed `invite` query value, "" when absent. */
  inviteParam: string;
  /** The page carries the "orvane-wifi-host" meta element of the local server. */
  marqueur: boolean;
}

/** The answer of GET /api/wifi/info, as far as the decision needs it. */
export type InfoAnswer =
  | { kind: 'echec' }
  | { kind: 'statut'; ok: false }
  | { kind: 'non-json' }
  | { kind: 'json'; body: unknown };

export interface JoinInfo {
  app_nom?: string;
  app_version?: string;
  structure_nom?: string;
  revision?: number;
}

export type DeviceDecision =
  { secondaire: false } | { secondaire: true; info: JoinInfo; inviteParam: string };

export function pageClues(
  loc: { pathname: string; search: string },
  doc: Document,
  hotePresent: boolean,
): PageClues {
  return {
    hotePresent,
    cheminRejoindre: loc.pathname.includes('/rejoindre-equipe'),
    inviteParam: (new URLSearchParams(loc.search).get('invite') ?? '').trim(),
    marqueur: doc.querySelector('meta[name="orvane-wifi-host"]') !== null,
  };
}

/** Whether the identification must be asked at all. */
export function needsIdentification(c: PageClues): boolean {
  const joinHint = c.cheminRejoindre || c.inviteParam !== '';
  if (c.hotePresent && !joinHint) return false;
  if (!c.marqueur && !joinHint) return false;
  return true;
}

/** The decision once the identification answered (or failed). */
export function decideDevice(c: PageClues, answer: InfoAnswer): DeviceDecision {
  const joinHint = c.cheminRejoindre || c.inviteParam !== '';
  const secondary = (info: JoinInfo): DeviceDecision => ({
    secondaire: true,
    info,
    inviteParam: c.inviteParam,
  });
  if (answer.kind === 'non-json') return { secondaire: false };
  if (answer.kind === 'json' && answer.body !== null && typeof answer.body === 'object') {
    const b = answer.body as Record<string, unknown>;
    if (b.mode_principal === true) {
      const info: JoinInfo = {};
      if (typeof b.app_nom === 'string') info.app_nom = b.app_nom;
      if (typeof b.app_version === 'string') info.app_version = b.app_version;
      if (typeof b.structure_nom === 'string') info.structure_nom = b.structure_nom;
      if (typeof b.revision === 'number') info.revision = b.revision;
      return secondary(info);
    }
  }
  return joinHint ? secondary({}) : { secondaire: false };
}

/** Asks the local server who it is; every failure becomes a value. */
export async function requestIdentification(fetcher: typeof fetch = fetch): Promise<InfoAnswer> {
  try {
    const res = await fetcher('/api/wifi/info', {
      headers: { Accept: 'application/json' },
      cache: 'no-store',
    });
    if (!res.ok) return { kind: 'statut', ok: false };
    if (!(res.headers.get('content-type') ?? '').includes('application/json'))
      return { kind: 'non-json' };
    try {
      return { kind: 'json', body: await res.json() };
    } catch {
      return { kind: 'echec' };
    }
  } catch {
    return { kind: 'echec' };
  }
}

/** The whole start-up decision of the device's role. */
export async function detectSecondary(
  clues: PageClues,
  fetcher: typeof fetch = fetch,
): Promise<DeviceDecision> {
  if (!needsIdentification(clues)) return { secondaire: false };
  return decideDevice(clues, await requestIdentification(fetcher));
}
