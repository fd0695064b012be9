/** "Tout sélectionner" is checked when as many ids are selected as records are listed. */
export function allSelected(selected: ReadonlySet<string>, listedIds: readonly string[]): boolean {
  return listedIds.length > 0 && selected.size === listedIds.length;
}

/** Pressing "Tout sélectionner": clears a full selection, otherwise selects every listed id. */
export function toggleAll(
  selected: ReadonlySet<string>,
  listedIds: readonly string[],
): Set<string> {
  return allSelected(selected, listedIds) ? new Set() : new Set(listedIds);
}
