import type { ModuleDefinition } from '../modules/types';

/** The list state of a module, kept while the page lives. */
export interface ListState {
  recherche: string;
  filtreStatut: string;
  triColonne: string | null;
  triSens: 'asc' | 'desc';
  scrollY: number;
}

const saved = new Map<string, ListState>();

export function savedListState(moduleId: string): ListState | undefined {
  return saved.get(moduleId);
}

export function saveListState(moduleId: string, state: ListState): void {
  saved.set(moduleId, { ...state });
}

/** The sort a module's list opens with: the one it was left with, else the module's own. */
export function startingSort(module: ModuleDefinition): {
  colonne: string | null;
  sens: 'asc' | 'desc';
} {
  const kept = saved.get(module.id);
  return {
    colonne: kept?.triColonne ?? module.triDefaut.colonne,
    sens: kept?.triSens ?? module.triDefaut.sens ?? 'desc',
  };
}
