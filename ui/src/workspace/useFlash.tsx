import { useEffect, useState } from 'preact/hooks';
import { frenchSpacing } from '../engine/typography';
import { fadeDelay, flashFor, type Flash, type FlashKind, type WorkspaceView } from './flash';

export interface FlashApi {
  /** Shows a message on a view (the current one unless given). */
  say: (
    texte: string,
    options?: { genre?: FlashKind; vue?: WorkspaceView; action?: Flash['action'] },
  ) => void;
  clear: () => void;
  /** Drops a message that belongs to another view than the one now shown. */
  keepFor: (view: WorkspaceView) => void;
  shown: Flash | null;
}

/** The workspace's messages: one at a time, tied to a view, successes fading after 4 s. */
export function useFlash(view: WorkspaceView): FlashApi {
  const [flash, setFlash] = useState<Flash | null>(null);
  useEffect(() => {
    if (!flash) return;
    const delay = fadeDelay(flash);
    if (delay === null) return;
    const timer = window.setTimeout(() => setFlash((f) => (f === flash ? null : f)), delay);
    return () => window.clearTimeout(timer);
  }, [flash]);
  return {
    say: (texte, options = {}) =>
      setFlash({
        texte,
        genre: options.genre ?? 'succes',
        vue: options.vue ?? view,
        action: options.action,
      }),
    clear: () => setFlash(null),
    keepFor: (target) => setFlash((f) => (f && f.vue === target ? f : null)),
    shown: flashFor(flash, view),
  };
}

/** The message bar of a view, with its optional action and "Fermer". */
export function InfoBar({ flash, onClose }: { flash: Flash | null; onClose: () => void }) {
  if (!flash) return null;
  const error = flash.genre === 'erreur';
  return (
    <div
      class={`orvane-info${error ? ' orvane-info-erreur' : ''}`}
      role={error ? 'alert' : 'status'}
    >
      <span>{frenchSpacing(flash.texte)}</span>
      <span class="orvane-info-boutons">
        {flash.action && (
          <button type="button" class="orvane-bouton" onClick={flash.action.lancer}>
            {flash.action.libelle}
          </button>
        )}
        <button type="button" class="orvane-bouton-texte" onClick={onClose}>
          Fermer
        </button>
      </span>
    </div>
  );
}
