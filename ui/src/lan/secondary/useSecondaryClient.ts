import { useEffect, useState } from 'preact/hooks';
import { localStore, sessionStore } from '../../platform/storage';
import { conflictQueue } from '../../sync/conflictQueue';
import { lanApi, type LanApi } from './lanApi';
import { POLL_MS, SecondaryClient, type SecondaryState } from './secondaryClient';

/** The one client of this page when it runs on a secondary device. */
export function createSecondaryClient(api: LanApi = lanApi()): SecondaryClient {
  return new SecondaryClient({
    api,
    session: sessionStore,
    local: localStore,
    conflicts: conflictQueue,
  });
}

/**
 * The client's state, followed; while a collaborator is logged in, the 4-second turn runs
 * (never two at once).
 */
export function useSecondaryClient(client: SecondaryClient | null): SecondaryState | null {
  const [state, setState] = useState<SecondaryState | null>(client?.current ?? null);
  useEffect(() => {
    if (!client) return;
    setState(client.current);
    return client.subscribe(setState);
  }, [client]);

  const loggedIn = state !== null && state.token !== '' && state.compte !== null;
  useEffect(() => {
    if (!client || !loggedIn) return;
    let running = false;
    const timer = setInterval(() => {
      if (running) return;
      running = true;
      void client.tick().finally(() => {
        running = false;
      });
    }, POLL_MS);
    return () => clearInterval(timer);
  }, [client, loggedIn]);
  return state;
}
