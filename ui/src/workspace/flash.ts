/** A message of the workspace: it belongs to the view that produced it. */
export type FlashKind = 'succes' | 'erreur';
export type WorkspaceView = 'liste' | 'formulaire' | 'fiche';

export interface Flash {
  texte: string;
  genre: FlashKind;
  vue: WorkspaceView;
  /** A button beside the message, such as undoing what was just done. */
  action?: { libelle: string; lancer: () => void };
}

/** Success messages go after this delay; errors stay until the next action. */
export const SUCCESS_FADE_MS = 4000;

/** The message shown on a view: only its own. */
export function flashFor(flash: Flash | null, view: WorkspaceView): Flash | null {
  return flash && flash.vue === view ? flash : null;
}

/** How long a message stays on screen: a success fades, an error or an offer to undo stays. */
export function fadeDelay(flash: Flash): number | null {
  return flash.genre === 'succes' && !flash.action ? SUCCESS_FADE_MS : null;
}
