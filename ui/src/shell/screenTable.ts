import type { PermissionSet } from '../access/roles';
import type { ScreenKey } from './navigation';

/** What the shell reads of each screen. */
export interface ScreenDescriptor {
  /** The screen's one name: its context bar, and every menu, drawer and bar that leads to it. */
  titreDefaut: string;
  barreContexte: boolean;
  barreBas: boolean;
  boutonAccueil: boolean;
}

export const screenTable: Readonly<Record<ScreenKey, ScreenDescriptor>> = {
  accueil: {
    titreDefaut: 'Tableau de bord',
    barreContexte: false,
    barreBas: true,
    boutonAccueil: false,
  },
  module: {
    titreDefaut: 'Module métier',
    barreContexte: false,
    barreBas: true,
    boutonAccueil: true,
  },
  parametres: {
    titreDefaut: 'Paramètres',
    barreContexte: true,
    barreBas: false,
    boutonAccueil: true,
  },
  mises_a_jour: {
    titreDefaut: 'Mises à jour',
    barreContexte: true,
    barreBas: false,
    boutonAccueil: true,
  },
  equipe: {
    titreDefaut: 'Équipe & Wi-Fi',
    barreContexte: true,
    barreBas: false,
    boutonAccueil: true,
  },
  journal: {
    titreDefaut: "Journal d'audit",
    barreContexte: true,
    barreBas: false,
    boutonAccueil: true,
  },
  formation: {
    titreDefaut: 'Formation',
    barreContexte: true,
    barreBas: false,
    boutonAccueil: true,
  },
  aide: {
    titreDefaut: 'Aide interactive',
    barreContexte: true,
    barreBas: false,
    boutonAccueil: true,
  },
  apropos: { titreDefaut: 'À propos', barreContexte: true, barreBas: false, boutonAccueil: true },
};

/** Screens refused by role, and on a secondary device whatever the role. */
export function navigationAllowed(
  ecran: ScreenKey,
  perms: PermissionSet,
  secondaire: boolean,
): boolean {
  switch (ecran) {
    case 'equipe':
      return perms.peutGererEquipe && !secondaire;
    case 'journal':
      return perms.peutVoirAudit && !secondaire;
    case 'parametres':
      return perms.peutGererParametres && !secondaire;
    default:
      return true;
  }
}

/** Updates are offered on the main device only. */
export function entryVisible(ecran: ScreenKey, perms: PermissionSet, secondaire: boolean): boolean {
  if (ecran === 'mises_a_jour') return !secondaire;
  return navigationAllowed(ecran, perms, secondaire);
}

/** Whether the bottom bar shows: the screen asks for it, no form or sheet, no keyboard. */
export function bottomBarShown(
  ecran: ScreenKey,
  sousVue: 'liste' | 'formulaire' | 'fiche',
  clavierOuvert: boolean,
): boolean {
  if (!screenTable[ecran].barreBas || clavierOuvert) return false;
  return !(ecran === 'module' && sousVue !== 'liste');
}
