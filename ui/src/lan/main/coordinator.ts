import type { Invitation } from '../../access/invitations';
import { readInvitationList } from '../../access/invitations';
import { guillemets } from '../../engine/typography';
import { hasHost } from '../../platform/host';
import type { ChurchSettings } from '../../shell/churchSettings';
import type { RecordStore } from '../../store/recordStore';
import { DEFAULT_SERVER_VIEW, type ServerView } from '../serverView';
import { applyChanges, applyInvitationStatuses, applyPersonalisedAccounts } from './applyPull';
import * as host from './hostCommands';
import { pulledChanges, type PulledChange } from './pulledChanges';
import { buildSnapshotText } from './snapshot';

export const PASS_MS = 2000;

export const BROWSER_ONLY =
  "Le serveur Wi-Fi local intégré s'exécute nativement sur l'application Windows (.exe) et Android (.apk). En aperçu navigateur, utilisez les paquets de synchronisation (.json) ou lancez l'application installée.";

export interface CoordinatorDependencies {
  store: RecordStore;
  settings: () => ChurchSettings;
  invitations: () => readonly Invitation[];
  /** The acting user of the journal entries. */
  actor: () => string;
  onServerView: (view: ServerView) => void;
  /** Accounts changed by a pull: the shell reads them again. */
  onAccounts: () => Promise<void>;
  onInvitations: (list: Invitation[]) => void;
  /** Collaborators' changes were applied: the shell recounts the registers. */
  onRecords: () => void;
}

/** One row of the connected devices, as the server describes a session. */
export interface DeviceSession {
  token: string;
  identifiant: string;
  nom_complet: string;
  role: string;
  device_label: string;
  derniere_activite_ms: number;
}

export function deviceSession(s: Record<string, unknown>): DeviceSession {
  const text = (v: unknown) => (typeof v === 'string' ? v : '');
  return {
    token: text(s.token),
    identifiant: text(s.identifiant),
    nom_complet: text(s.nom_complet),
    role: text(s.role),
    device_label: text(s.device_label),
    derniere_activite_ms: typeof s.derniere_activite_ms === 'number' ? s.derniere_activite_ms : 0,
  };
}

/**
 * The main device's side of LAN sharing: starts and stops the server, and while it runs
 * exchanges with it every two seconds: pulls the collaborators' changes, applies them, takes
 * back what the server changed in the team, and pushes a fresh snapshot, but only when
 * something the snapshot holds changed since the last push (the store's change counter, or a
 * change the shell reports), so that an idle server costs neither building nor sending.
 */
export class LanCoordinator {
  private view: ServerView = { ...DEFAULT_SERVER_VIEW };
  /** The pass running now: passes never overlap. */
  private pass: Promise<void> | null = null;
  private timer: ReturnType<typeof setInterval> | null = null;
  /** The store's change count when the last pushed snapshot was read; null: push at next pass. */
  private pushedAt: number | null = null;
  private waiting: PulledChange[] = [];

  constructor(private readonly deps: CoordinatorDependencies) {}

  get serverView(): ServerView {
    return this.view;
  }

  private setView(view: ServerView): void {
    this.view = view;
    this.deps.onServerView(view);
    this.arm();
  }

  /** The state found at start-up: a server still running in this process keeps running. */
  adopt(view: ServerView): void {
    this.pushedAt = null;
    this.setView(view);
  }

  /** Something the snapshot carries changed outside the store (settings or invitations in memory). */
  markChanged(): void {
    this.pushedAt = null;
  }

  private arm(): void {
    const wanted = this.view.actif && hasHost();
    if (wanted && !this.timer) {
      this.timer = setInterval(() => void this.pullPass(), PASS_MS);
    } else if (!wanted && this.timer) {
      clearInterval(this.timer);
      this.timer = null;
    }
  }

  dispose(): void {
    if (this.timer) clearInterval(this.timer);
    this.timer = null;
  }

  private snapshotText(): Promise<string> {
    return buildSnapshotText(this.deps.store, this.deps.settings(), this.deps.invitations());
  }

  /** "Activer le partage Wi-Fi local" / "Arrêter le partage Wi-Fi". */
  async toggle(): Promise<{ ok: boolean; message: string }> {
    if (!hasHost()) return { ok: false, message: BROWSER_ONLY };
    const failed = (message: string) => ({
      ok: false,
      message: `Impossible de basculer le serveur Wi-Fi local\u00a0: ${message}`,
    });
    try {
      if (this.view.actif) {
        const stopped = await host.stopServer();
        if (!stopped.ok) return failed(stopped.message);
        this.setView({ ...DEFAULT_SERVER_VIEW });
        await this.deps.store.appendJournalEntry(
          this.deps.actor(),
          'ARRET_WIFI_LOCAL',
          'serveur_lan',
          'arrete',
        );
        return {
          ok: true,
          message:
            'Partage Wi-Fi local arrêté. Aucun appareil secondaire ne peut plus se connecter.',
        };
      }
      const count = this.deps.store.changeCount();
      const started = await host.startServer(await this.snapshotText());
      if (!started.ok) return failed(started.message);
      this.pushedAt = count;
      this.setView(started.value);
      await this.deps.store.appendJournalEntry(
        this.deps.actor(),
        'DEMARRAGE_WIFI_LOCAL',
        started.value.url_base,
        'actif',
      );
      // Changes the server kept from an earlier run come in at once.
      void this.pullPass();
      return {
        ok: true,
        message: `Partage Wi-Fi local actif sur ${started.value.url_base}. Vos collaborateurs peuvent scanner le QR Code ou ouvrir le lien d'invitation.`,
      };
    } catch (error) {
      return failed(error instanceof Error ? error.message : String(error));
    }
  }

  /** Builds and pushes a snapshot at once (after a change of the team), when the server runs. */
  async pushNow(): Promise<void> {
    if (!this.view.actif || !hasHost()) return;
    this.pushedAt = null;
    try {
      await this.push();
    } catch {
      // The next pass pushes again.
    }
  }

  private async push(): Promise<void> {
    const count = this.deps.store.changeCount();
    const pushed = await host.pushSnapshot(await this.snapshotText());
    if (!pushed.ok) return;
    this.pushedAt = count;
    if (pushed.value !== null) this.view = { ...this.view, revision: pushed.value };
  }

  /**
   * One exchange: pull, apply, take back the team's changes, push when needed. Never two at
   * once: asked while one runs, no other starts (the answer is the running one). Errors end
   * the pass silently.
   */
  pullPass(): Promise<void> {
    if (!this.view.actif || !hasHost()) return Promise.resolve();
    this.pass ??= this.exchange().finally(() => {
      this.pass = null;
    });
    return this.pass;
  }

  private async exchange(): Promise<void> {
    try {
      const pulled = await host.pullMutations();
      if (!pulled.ok) return;
      const answer = pulled.value;
      const changes = [...this.waiting, ...pulledChanges(answer.mutations)];
      const { applied, waiting } = await applyChanges(this.deps.store, changes);
      this.waiting = waiting;
      if ((await applyPersonalisedAccounts(this.deps.store, answer.comptes_maj)) > 0) {
        await this.deps.onAccounts();
      }
      const invitations = await applyInvitationStatuses(
        this.deps.store,
        answer.invitations_maj,
        readInvitationList,
      );
      if (invitations) this.deps.onInvitations(invitations);
      if (applied > 0) this.deps.onRecords();
      this.view = {
        ...this.view,
        sessions: answer.sessions ?? this.view.sessions,
        revision: answer.revision ?? this.view.revision,
      };
      if (this.view.actif) this.deps.onServerView(this.view);
      if (this.pushedAt !== this.deps.store.changeCount()) await this.push();
    } catch {
      // The next pass runs two seconds later.
    }
  }

  /** "Révoquer cet appareil": the session ends on the server at once. */
  async revokeDevice(session: DeviceSession): Promise<{ ok: boolean; message: string }> {
    const revoked = await host.revokeSession(session.token);
    if (!revoked.ok) {
      return { ok: false, message: `Révocation impossible\u00a0: ${revoked.message}` };
    }
    const label = `${session.identifiant} (${session.device_label})`;
    try {
      await this.deps.store.appendJournalEntry(
        this.deps.actor(),
        'REVOCATION_APPAREIL_WIFI',
        label,
        session.token.slice(0, 10),
      );
    } catch {
      // The device is revoked all the same; the journal entry is what failed.
    }
    this.view = {
      ...this.view,
      sessions: this.view.sessions.filter((s) => s.token !== session.token),
    };
    this.deps.onServerView(this.view);
    // A new revision makes the device ask for its snapshot, which the server now refuses.
    await this.pushNow();
    return {
      ok: true,
      message: `Appareil ${guillemets(label)} déconnecté et révoqué immédiatement.`,
    };
  }
}
