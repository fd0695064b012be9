/**
 * A count and its noun agreed in number, the French way: 0 and 1 take the singular
 * ("0 élément", "1 élément supprimé"), 2 and more the plural ("3 lignes exportées").
 */
export function countText(count: number, singular: string, plural: string): string {
  return `${count} ${Math.abs(count) >= 2 ? plural : singular}`;
}
