export type ScreenKey =
  | 'accueil'
  | 'module'
  | 'parametres'
  | 'mises_a_jour'
  | 'equipe'
  | 'journal'
  | 'formation'
  | 'aide'
  | 'apropos';

export interface Location {
  ecran: ScreenKey;
  moduleId?: string;
  sousRubrique?: string;
}

export const HISTORY_LIMIT = 40;

/** Same screen, module and sub-section, a missing value counting as empty. */
export function sameLocation(a: Location, b: Location): boolean {
  return (
    a.ecran === b.ecran &&
    (a.moduleId ?? '') === (b.moduleId ?? '') &&
    (a.sousRubrique ?? '') === (b.sousRubrique ?? '')
  );
}

/** The history after leaving `current` for `target`: unchanged when they are the same place. */
export function pushHistory(
  history: readonly Location[],
  current: Location,
  target: Location,
): Location[] {
  if (sameLocation(current, target)) return [...history];
  return [...history, current].slice(-HISTORY_LIMIT);
}

/** Where leaving the current screen goes, with the history that remains; null to stay. */
export function leaveTarget(
  history: readonly Location[],
  current: Location,
): { cible: Location; historique: Location[] } | null {
  if (history.length > 0) {
    return { cible: history[history.length - 1], historique: history.slice(0, -1) };
  }
  if (current.sousRubrique) {
    const cible: Location = { ecran: current.ecran };
    if (current.moduleId !== undefined) cible.moduleId = current.moduleId;
    return { cible, historique: [] };
  }
  if (current.ecran !== 'accueil') return { cible: { ecran: 'accueil' }, historique: [] };
  return null;
}

/** What the shell knows when a back request arrives. */
export interface BackContext {
  apercuOuvert: boolean;
  sortieEnAttente: boolean;
  dialogueSauvegardeOuvert: boolean;
  conflitsEnAttente: boolean;
  tiroirOuvert: boolean;
  historique: readonly Location[];
  courant: Location;
}

export type BackOutcome =
  | { etape: 'fermer-apercu' }
  | { etape: 'visionneuse' }
  | { etape: 'calendrier' }
  | { etape: 'abandonner-sortie' }
  | { etape: 'fermer-sauvegarde' }
  | { etape: 'reporter-conflits' }
  | { etape: 'fermer-tiroirs' }
  | { etape: 'module' }
  | { etape: 'aller'; cible: Location; historique: Location[] }
  | { etape: 'rien' };

export type BackEventName = 'orvane-back-viewer' | 'orvane-back-cal' | 'orvane-back-module';

/**
 * The back action: the first step that applies handles it. `send` dispatches a cancelable
 * window event and answers whether a listener took it; a screen that is not shown has no
 * listener, so its event is never taken.
 */
export function backAction(ctx: BackContext, send: (name: BackEventName) => boolean): BackOutcome {
  if (ctx.apercuOuvert) return { etape: 'fermer-apercu' };
  // An open document viewer and an open calendar popover take their own event.
  if (send('orvane-back-viewer')) return { etape: 'visionneuse' };
  if (send('orvane-back-cal')) return { etape: 'calendrier' };
  if (ctx.sortieEnAttente) return { etape: 'abandonner-sortie' };
  if (ctx.dialogueSauvegardeOuvert) return { etape: 'fermer-sauvegarde' };
  if (ctx.conflitsEnAttente) return { etape: 'reporter-conflits' };
  if (ctx.tiroirOuvert) return { etape: 'fermer-tiroirs' };
  if (send('orvane-back-module')) return { etape: 'module' };
  const leave = leaveTarget(ctx.historique, ctx.courant);
  return leave ? { etape: 'aller', ...leave } : { etape: 'rien' };
}

/** Sends a cancelable window event; true when a listener called `preventDefault`. */
export function sendCancelable(name: BackEventName, target: EventTarget = window): boolean {
  const event = new Event(name, { cancelable: true });
  target.dispatchEvent(event);
  return event.defaultPrevented;
}
