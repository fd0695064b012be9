import type { PermissionSet } from '../access/roles';
import { roleLabel } from '../access/roles';
import type { ChurchSettings } from './churchSettings';
import { countText } from '../engine/plural';
import { countryByCode } from './countries';

/** The sample button shows only with no operational record, on the main device, for a writer. */
export function canLoadSamples(total: number, secondaire: boolean, perms: PermissionSet): boolean {
  return total === 0 && !secondaire && perms.peutEcrire;
}

/** Country, currency and session, as a line on wide screens or chips on phones. */
export function dashboardFacts(
  settings: ChurchSettings,
  account: { nom_complet?: string; identifiant: string; role: string } | null,
): string[] {
  const name = account ? account.nom_complet || account.identifiant : '';
  return [
    countryByCode(settings.paysCode).nom,
    settings.devise,
    `Session : ${name} (${roleLabel(account?.role)})`,
  ];
}

export function totalRecords(counts: Readonly<Record<string, number>>): number {
  return Object.values(counts).reduce((sum, n) => sum + n, 0);
}

/** What "Charger des exemples" did: how many samples it added, and how they show. */
export function samplesLoadedMessage(added: number): string {
  if (added === 0) return "Les exemples sont déjà présents\u00A0: rien n'a été ajouté.";
  const marked = added > 1 ? 'marqués' : 'marqué';
  return `${countText(added, 'exemple ajouté', 'exemples ajoutés')} — ${marked} EXEMPLE dans les listes.`;
}
