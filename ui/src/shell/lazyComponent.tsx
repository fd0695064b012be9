import type { ComponentType, FunctionComponent } from 'preact';
import { useEffect, useLayoutEffect, useRef, useState } from 'preact/hooks';
import { loadOnce } from '../platform/loadOnce';
import {
  loadFailedTitle,
  loadFailureAdvice,
  pageFileSource,
  RETRY_LABEL,
  WAITING_TEXT,
  type LazyPlace,
} from './lazyMessages';

interface LazyOptions<P> {
  /**
   * For a part shown over the screen (a viewer, a dialog): how its props close it. It then
   * waits in a veil that Escape and a "Fermer" button close.
   */
  closeWith?: (props: P) => () => void;
}

/**
 * A component whose code is fetched the first time it is drawn. Meanwhile "Chargement…"
 * stands in its place; a loading that fails (files out of reach, a phone off the Wi-Fi)
 * shows why, with a button that tries again. Once loaded it is drawn at once everywhere.
 */
export function lazyComponent<P extends object>(
  load: () => Promise<ComponentType<P>>,
  options: LazyOptions<P> = {},
): FunctionComponent<P> {
  const code = loadOnce(load);
  return function Lazy(props: P) {
    const [failed, setFailed] = useState(false);
    const [, setArrived] = useState(0);
    const Loaded = code.loaded();
    useEffect(() => {
      if (Loaded || failed) return;
      let shown = true;
      code.start().then(
        () => shown && setArrived((n) => n + 1),
        () => shown && setFailed(true),
      );
      return () => {
        shown = false;
      };
    }, [Loaded, failed]);
    if (Loaded) return <Loaded {...props} />;
    const close = options.closeWith?.(props);
    const state = (
      <LoadState
        place={options.closeWith ? 'fenetre' : 'ecran'}
        failed={failed}
        onRetry={() => setFailed(false)}
        onClose={close}
      />
    );
    return close ? <div class="orvane-voile">{state}</div> : state;
  };
}

function LoadState(p: {
  place: LazyPlace;
  failed: boolean;
  onRetry: () => void;
  onClose?: () => void;
}) {
  const retry = useRef<HTMLButtonElement>(null);
  const close = useRef(p.onClose);
  close.current = p.onClose;
  useEffect(() => {
    if (p.failed && p.place === 'fenetre') retry.current?.focus();
  }, [p.failed, p.place]);
  // Taken down with the waiting state itself, before the loaded part puts up its own keys.
  useLayoutEffect(() => {
    if (p.place !== 'fenetre') return;
    const onKey = (event: KeyboardEvent) => {
      if (event.key !== 'Escape' || event.defaultPrevented) return;
      event.preventDefault();
      close.current?.();
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, [p.place]);

  const box = p.place === 'fenetre' ? 'orvane-dialogue' : 'orvane-carte';
  if (!p.failed) {
    return (
      <p class="orvane-chargement orvane-attente" role="status">
        {WAITING_TEXT}
      </p>
    );
  }
  return (
    <div class={`${box} orvane-echec-chargement`} role="alert">
      <p class="orvane-erreur">{loadFailedTitle(p.place)}</p>
      <p>{loadFailureAdvice(pageFileSource())}</p>
      <div class="orvane-boutons">
        <button
          ref={retry}
          type="button"
          class="orvane-bouton orvane-principal"
          onClick={p.onRetry}
        >
          {RETRY_LABEL}
        </button>
        {p.onClose && (
          <button type="button" class="orvane-bouton" onClick={p.onClose}>
            Fermer
          </button>
        )}
      </div>
    </div>
  );
}
