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
