import type { UserAccount } from '../../access/account';
import { accountFromServer } from './serverAccount';
import type { Mutation, MutationAnswer } from '../../workspace/writes';
import { nowIso, nowMs } from '../../platform/clock';
import type { SafeStorage } from '../../platform/storage';
import { uuidV4 } from '../../platform/uuid';
import { readChurchSettings, type ChurchSettings } from '../../shell/churchSettings';
import type { ConflictQueue } from '../../sync/conflictQueue';
import type { ConflictChoice, ConflictEntry } from '../../sync/conflicts';
import { syncMessages } from '../../sync/messages';
import { mutationOutcome, snapshotOutcome, type MutationOutcome } from './answers';
import type { LanApi } from './lanApi';
import type { MutationRequest } from './mutationRequest';
import { dropRecordSaves, enqueue, readQueue } from './offlineQueue';
import { replayQueue } from './replay';
import { applyChange, overlayQueue, receivedTables, type SnapshotTables } from './snapshotOverlay';

export const TOKEN_KEY = 'orvane-wifi-secondary-token';

/** Every 4 s the server's revision is checked; the snapshot is loaded at least once a minute. */
export const POLL_MS = 4000;
export const KEEP_ALIVE_MS = 60_000;
/** A wait for a change shorter than this, with nothing new, was not held by the server. */
export const WATCH_MIN_MS = 1000;

export const DISCONNECTED_BY_CHOICE = "Vous avez été déconnecté de l'équipe.";
export const OFFLINE_SAVED =
  'Hors ligne\u00a0: opération mise en brouillon local et sera synchronisée au retour du Wi-Fi.';
const UNREACHABLE = "l'appareil maître est injoignable sur le Wi-Fi local.";
export const CONFLICT_DETECTED =
  'Conflit de version détecté (HTTP 409)\u00a0: choisissez la version à conserver.';

export interface SecondaryState {
  token: string;
  /** The collaborator's account as the server gives it (no secrets); null when logged out. */
  compte: UserAccount | null;
  settings: ChurchSettings;
  tables: SnapshotTables;
  online: boolean;
  /** Changes waiting in the offline queue. */
  pending: number;
  /** The first error line of the join page. */
  message: string;
}

export interface ClientDependencies {
  api: LanApi;
  /** Session storage (the token). */
  session: SafeStorage;
  /** Local storage (the offline queue). */
  local: SafeStorage;
  conflicts: ConflictQueue;
  now?: () => number;
}

type Listener = (state: SecondaryState) => void;

/**
 * A secondary device's session with the main device: its token, its copy of the registers
 * with the offline queue laid over, the sending and replay of changes, and the end of the
 * session. Everything runs on the page's thread; overlapping calls are harmless (a change
 * carries its `op_uuid`, and only the newest snapshot request is taken).
 */
export class SecondaryClient {
  private state: SecondaryState;
  private readonly listeners = new Set<Listener>();
  private readonly now: () => number;
  /** Revision of the tables held, and when the snapshot was last loaded. */
  private heldRevision: number | undefined;
  /** The server's tables as of `heldRevision`, without the offline queue laid over. */
  private serverTables: SnapshotTables | undefined;
  private lastLoad = 0;
  private loadSeq = 0;
  private replaying: Promise<void> | null = null;

  constructor(private readonly deps: ClientDependencies) {
    this.now = deps.now ?? nowMs;
    this.state = {
      token: '',
      compte: null,
      settings: readChurchSettings(undefined),
      tables: overlayQueue({}, []),
      online: true,
      pending: readQueue(deps.local).length,
      message: '',
    };
  }

  get current(): SecondaryState {
    return this.state;
  }

  subscribe(listener: Listener): () => void {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  }

  private update(patch: Partial<SecondaryState>): void {
    this.state = { ...this.state, ...patch };
    for (const listener of this.listeners) listener(this.state);
  }

  private countPending(): void {
    this.update({ pending: readQueue(this.deps.local).length });
  }

  /** Page load: a token kept by this tab resumes the session when the server still takes it. */
  async resume(): Promise<void> {
    const token = this.deps.session.get(TOKEN_KEY) ?? '';
    if (!token) return;
    const outcome = snapshotOutcome(await this.deps.api.snapshot(token));
    const compte = outcome.kind === 'ok' ? accountFromServer(outcome.snapshot.compte) : null;
    if (outcome.kind !== 'ok' || !compte) {
      this.deps.session.remove(TOKEN_KEY);
      this.update({ message: outcome.kind === 'refus' ? outcome.message : '' });
      return;
    }
    this.update({ token });
    this.take(outcome.snapshot, compte, this.loadSeq);
  }

  /** A successful login: the token (already in session storage) and the account. */
  loggedIn(token: string, compte: UserAccount, structure: unknown): void {
    this.deps.session.set(TOKEN_KEY, token);
    this.heldRevision = undefined;
    this.serverTables = undefined;
    this.update({
      token,
      compte,
      settings: readChurchSettings(structure),
      message: '',
      online: true,
    });
    void this.loadSnapshot();
  }

  /**
   * Loads the registers. With `conditional`, a server that has nothing newer than the
   * revision held may answer without the tables, which then stay as they are.
   */
  async loadSnapshot(conditional = false): Promise<void> {
    const token = this.state.token;
    if (!token) return;
    const seq = ++this.loadSeq;
    const known = conditional ? this.heldRevision : undefined;
    // With tables held, only those changed since are needed.
    const since = this.serverTables ? this.heldRevision : undefined;
    const outcome = snapshotOutcome(await this.deps.api.snapshot(token, known, since));
    if (token !== this.state.token) return;
    if (outcome.kind === 'refus') {
      this.disconnect(outcome.message || 'Votre session a été révoquée ou a expiré.', false);
      return;
    }
    if (outcome.kind === 'echec') {
      this.update({ online: false });
      return;
    }
    const compte = accountFromServer(outcome.snapshot.compte);
    if (!compte || seq !== this.loadSeq) return;
    this.take(outcome.snapshot, compte, seq);
  }

  private take(
    snapshot: { revision: number; structure?: unknown; tables: unknown; partial?: boolean },
    compte: UserAccount,
    seq: number,
  ): void {
    this.lastLoad = this.now();
    const patch: Partial<SecondaryState> = { online: true, compte };
    // A light answer (nothing newer than the revision held) carries neither settings nor tables.
    if (snapshot.structure !== undefined) patch.settings = readChurchSettings(snapshot.structure);
    if (snapshot.tables !== undefined && seq === this.loadSeq) {
      // A partial answer holds the tables changed since those held; the others stay.
      const received =
        snapshot.partial && this.serverTables
          ? { ...this.serverTables, ...receivedTables(snapshot.tables) }
          : overlayQueue(snapshot.tables, []);
      this.serverTables = received;
      patch.tables = overlayQueue(received, readQueue(this.deps.local));
      this.heldRevision = snapshot.revision;
    }
    this.update(patch);
    this.countPending();
  }

  /** The change the workspace asks for, with its operation id and instant. */
  private request(m: Mutation): MutationRequest {
    const cree_le = nowIso();
    if (m.type === 'delete') {
      return { type: 'delete', table: m.table, id: m.id, op_uuid: uuidV4(), cree_le };
    }
    const op_uuid = m.record.op_uuid ? m.record.op_uuid : uuidV4();
    return {
      type: 'upsert',
      table: m.table,
      record: { ...m.record, op_uuid },
      base_version: m.base_version,
      op_uuid,
      cree_le,
    };
  }

  private queueOffline(request: MutationRequest): void {
    enqueue(this.deps.local, request);
    this.update({ online: false, tables: applyChange(this.state.tables, request) });
    this.countPending();
  }

  /** Sends one change of the workspace and maps its answer. */
  sendMutation = async (m: Mutation): Promise<MutationAnswer> => {
    if (!this.state.token) return { issue: 'refuse', message: 'Session Wi-Fi non active.' };
    const request = this.request(m);
    // Changes keep their order: while older ones wait, this one waits behind them.
    if (readQueue(this.deps.local).length > 0) await this.replay();
    if (!this.state.token) return { issue: 'refuse', message: this.state.message };
    if (readQueue(this.deps.local).length > 0) {
      this.queueOffline(request);
      return { issue: 'hors_ligne', message: OFFLINE_SAVED, record: recordOf(request) };
    }
    const token = this.state.token;
    const reply = await this.deps.api.mutate(token, request, false);
    const outcome = mutationOutcome(reply);
    switch (outcome.kind) {
      case 'refus': {
        const message = outcome.message || 'Session révoquée ou expirée par le Propriétaire.';
        this.disconnect(message, false);
        return { issue: 'refuse', message };
      }
      case 'hors_ligne':
        this.queueOffline(request);
        return { issue: 'hors_ligne', message: OFFLINE_SAVED, record: recordOf(request) };
      case 'conflit':
        if (outcome.current && request.type === 'upsert') {
          this.deps.conflicts.append([
            {
              table: request.table,
              id: request.record.id,
              local: request.record,
              distant: outcome.current,
              source: 'wifi',
            },
          ]);
          return { issue: 'conflit', message: CONFLICT_DETECTED };
        }
        return { issue: 'refuse', message: outcome.message };
      case 'accepte':
        this.accepted(request, outcome, reply);
        return { issue: 'accepte', record: outcome.record ?? recordOf(request) };
      default:
        return { issue: 'refuse', message: outcome.message };
    }
  };

  /**
   * An accepted change is laid over the tables at once. When the server's revision is the one
   * right after the tables held, they now equal the server's copy: no reload is needed.
   */
  private accepted(
    request: MutationRequest,
    outcome: Extract<MutationOutcome, { kind: 'accepte' }>,
    reply: { status: number | 'reseau'; body?: unknown },
  ): void {
    const stored: MutationRequest =
      request.type === 'upsert' && outcome.record
        ? { ...request, record: outcome.record }
        : request;
    const revision =
      'body' in reply && reply.body && typeof reply.body === 'object'
        ? (reply.body as { revision?: unknown }).revision
        : undefined;
    if (
      !outcome.idempotent &&
      typeof revision === 'number' &&
      this.heldRevision !== undefined &&
      this.serverTables !== undefined &&
      revision === this.heldRevision + 1
    ) {
      this.heldRevision = revision;
      this.serverTables = applyChange(this.serverTables, stored);
    }
    this.update({ online: true, tables: applyChange(this.state.tables, stored) });
  }

  /** Sends the offline queue in order; one replay at a time. */
  replay(): Promise<void> {
    this.replaying ??= this.runReplay().finally(() => {
      this.replaying = null;
    });
    return this.replaying;
  }

  private async runReplay(): Promise<void> {
    const token = this.state.token;
    if (!token || readQueue(this.deps.local).length === 0) return;
    const result = await replayQueue(this.deps.local, async (m) =>
      mutationOutcome(await this.deps.api.mutate(token, m, false)),
    );
    this.countPending();
    this.deps.conflicts.append(result.conflits);
    if (result.refus !== undefined) {
      this.disconnect(result.refus || 'Session révoquée ou expirée.', false);
      return;
    }
    if (result.horsLigne) {
      this.update({ online: false });
      return;
    }
    await this.loadSnapshot();
  }

  /**
   * The 4-second turn: the queue is replayed when it holds changes; otherwise the server's
   * revision is checked and the snapshot loaded when it changed, or when a minute has passed
   * (a light request then, which keeps the session alive).
   */
  async tick(): Promise<void> {
    if (!this.state.token || !this.state.compte) return;
    if (readQueue(this.deps.local).length > 0) {
      await this.replay();
      return;
    }
    const reply = await this.deps.api.info();
    if (reply.status === 'reseau' || reply.status !== 200) {
      this.update({ online: false });
      return;
    }
    const body = reply.body as { revision?: unknown } | null;
    const revision = body && typeof body.revision === 'number' ? body.revision : undefined;
    if (revision === undefined || revision !== this.heldRevision) {
      await this.loadSnapshot();
    } else if (this.now() - this.lastLoad >= KEEP_ALIVE_MS) {
      await this.loadSnapshot(true);
    } else if (!this.state.online) {
      this.update({ online: true });
    }
  }

  /**
   * Waits with the server for a revision newer than the one held, and loads the snapshot as
   * soon as one comes, so that a change shows without waiting for the next 4-second turn.
   * Answers whether the server truly waited (a quick answer with nothing new means it does
   * not hold such requests: the caller then leaves the checks to the turn for a while).
   */
  async watch(signal?: AbortSignal): Promise<boolean> {
    const held = this.heldRevision;
    if (!this.state.token || !this.state.compte || held === undefined) return false;
    const started = this.now();
    const reply = await this.deps.api.info(held, signal);
    if (signal?.aborted || reply.status !== 200) return false;
    const body = reply.body as { revision?: unknown } | null;
    const revision = body && typeof body.revision === 'number' ? body.revision : undefined;
    if (revision === undefined) return false;
    if (revision !== this.heldRevision && readQueue(this.deps.local).length === 0) {
      await this.loadSnapshot();
      // Nothing taken (a refused or failed load): the turn takes over for a while.
      return this.heldRevision !== undefined && this.heldRevision !== held;
    }
    return this.now() - started >= WATCH_MIN_MS;
  }

  /** "Synchroniser": the queue when it holds changes, else the whole snapshot, at once. */
  async synchronise(): Promise<void> {
    if (readQueue(this.deps.local).length > 0) await this.replay();
    else await this.loadSnapshot();
  }

  /**
   * Ends the session: the token goes (the server is told when the collaborator chose to leave
   * or was idle), the registers are forgotten, and the join page shows `message`. The offline
   * queue stays for the next login in this browser.
   */
  disconnect(message: string, tellServer: boolean): void {
    const token = this.state.token;
    this.deps.session.remove(TOKEN_KEY);
    if (tellServer && token) void this.deps.api.logout(token);
    this.heldRevision = undefined;
    this.serverTables = undefined;
    this.loadSeq++;
    this.update({
      token: '',
      compte: null,
      tables: overlayQueue({}, []),
      message,
    });
  }

  /**
   * A Wi-Fi conflict settled in the dialog. "local" writes the sent record over the main
   * device's one; with either choice the queued saves of that record go and the registers are
   * loaded again. When the main device cannot be reached the conflict stays open.
   */
  resolveConflict = async (
    entry: ConflictEntry,
    choice: ConflictChoice,
  ): Promise<{ ok: boolean; message: string }> => {
    const token = this.state.token;
    if (!token)
      return { ok: false, message: syncMessages.resolveFailed('Session Wi-Fi non active.') };
    if (choice === 'local') {
      const op_uuid = uuidV4();
      const distantVersion = entry.distant.version_enregistrement;
      const request: MutationRequest = {
        type: 'upsert',
        table: entry.table,
        record: { ...entry.local, op_uuid },
        op_uuid,
        cree_le: nowIso(),
      };
      if (Number.isSafeInteger(distantVersion)) request.base_version = distantVersion;
      const outcome = mutationOutcome(await this.deps.api.mutate(token, request, true));
      if (outcome.kind === 'hors_ligne') {
        this.update({ online: false });
        return { ok: false, message: syncMessages.resolveFailed(UNREACHABLE) };
      }
      if (outcome.kind === 'refus') {
        this.disconnect(outcome.message, false);
        return { ok: false, message: outcome.message };
      }
    }
    dropRecordSaves(this.deps.local, entry.table, entry.id);
    this.countPending();
    await this.loadSnapshot();
    return { ok: true, message: syncMessages.resolved(entry.id, choice) };
  };
}

function recordOf(request: MutationRequest) {
  return request.type === 'upsert' ? request.record : undefined;
}
