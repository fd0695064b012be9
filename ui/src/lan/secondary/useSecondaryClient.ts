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

function pause(ms: number, signal: AbortSignal): Promise<void> {
  return new Promise((resolve) => {
    const timer = setTimeout(resolve, ms);
    signal.addEventListener(
      'abort',
      () => {
        clearTimeout(timer);
        resolve();
      },
      { once: true },
    );
  });
}

/**
 * The client's state, followed; while a collaborator is logged in, the 4-second turn runs
 * (never two at once), and a request waits with the server for the next change.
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
    // Beside the turn, one request waits with the server for the next revision.
    const stop = new AbortController();
    void (async () => {
      while (!stop.signal.aborted) {
        const held = await client.watch(stop.signal).catch(() => false);
        if (!held) await pause(POLL_MS, stop.signal);
      }
    })();
    return () => {
      clearInterval(timer);
      stop.abort();
    };
  }, [client, loggedIn]);
  return state;
}
