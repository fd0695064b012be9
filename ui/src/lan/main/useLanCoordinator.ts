import { useEffect, useRef, useState } from 'preact/hooks';
import type { Invitation } from '../../access/invitations';
import type { ChurchSettings } from '../../shell/churchSettings';
import type { RecordStore } from '../../store/recordStore';
import type { ServerView } from '../serverView';
import { LanCoordinator } from './coordinator';

interface Options {
  /** The main device's store; null on a secondary device or before it opened. */
  store: RecordStore | null;
  /** The server state read at start-up. */
  startView: ServerView | null;
  settings: ChurchSettings;
  invitations: Invitation[];
  actor: string;
  setServeur: (view: ServerView) => void;
  setInvitations: (list: Invitation[]) => void;
  reloadAccounts: () => Promise<void>;
  recount: () => void;
}

/**
 * The LAN coordination of the main device, created once its store is open; the latest
 * settings, invitations and callbacks are read through a reference at each use.
 */
export function useLanCoordinator(o: Options): LanCoordinator | null {
  const latest = useRef(o);
  latest.current = o;
  const [coordinator, setCoordinator] = useState<LanCoordinator | null>(null);

  useEffect(() => {
    if (!o.store || !o.startView) return;
    const created = new LanCoordinator({
      store: o.store,
      settings: () => latest.current.settings,
      invitations: () => latest.current.invitations,
      actor: () => latest.current.actor || 'proprietaire',
      onServerView: (view) => latest.current.setServeur(view),
      onAccounts: () => latest.current.reloadAccounts(),
      onInvitations: (list) => latest.current.setInvitations(list),
      onRecords: () => latest.current.recount(),
    });
    created.adopt(o.startView);
    setCoordinator(created);
    return () => created.dispose();
  }, [o.store, o.startView]);

  // The invitations in memory stand in for a list not stored yet.
  useEffect(() => {
    coordinator?.markChanged();
  }, [coordinator, o.invitations]);

  return coordinator;
}
