import { identity } from '../platform/identity';

export type ChangeCategory = 'Nouveautés' | 'Améliorations' | 'Corrections';
export type NotesFilter = 'Tout' | ChangeCategory;

export const NOTES_FILTERS: readonly NotesFilter[] = [
  'Tout',
  'Nouveautés',
  'Améliorations',
  'Corrections',
];

export interface ReleaseChange {
  categorie: ChangeCategory;
  texte: string;
}

export interface ReleaseEntry {
  version: string;
  date: string;
  resume: string;
  changements: ReleaseChange[];
}

export interface ReleaseNotes {
  garantie: string;
  versions: ReleaseEntry[];
}

/** The release notes carried by the application, newest first. */
export const releaseNotes: ReleaseNotes = {
  garantie:
    'Installer une nouvelle version conserve tous vos registres, vos comptes, vos réglages et vos documents : une copie de sécurité locale est prise avant chaque installation.',
  versions: [
    {
      version: '2.1.0',
      date: '01/12/2026',
      resume:
        'Partage des registres sur le Wi-Fi local, documents A4 plus lisibles et mises à jour vérifiées.',
      changements: [
        {
          categorie: 'Nouveautés',
          texte:
            "Partage sur le Wi-Fi local : les collaborateurs rejoignent l'équipe depuis leur téléphone avec un code d'invitation de 15 minutes.",
        },
        {
          categorie: 'Nouveautés',
          texte:
            'Mises à jour vérifiées : signature Ed25519 du manifeste, empreinte SHA-256 du fichier et copie de sécurité avant chaque installation.',
        },
        {
          categorie: 'Améliorations',
          texte:
            "Reçus et fiches A4 : montant en lettres, en-tête de l'église et choix portrait ou paysage mémorisé.",
        },
        {
          categorie: 'Améliorations',
          texte: 'Recherche dans les registres sans tenir compte des accents ni des majuscules.',
        },
        {
          categorie: 'Corrections',
          texte:
            "Le formulaire commencé puis quitté sans l'enregistrer retrouve ce qui avait été saisi.",
        },
      ],
    },
    {
      version: '1.0.1',
      date: '30/11/2026',
      resume: 'Premières corrections après la mise en service.',
      changements: [
        {
          categorie: 'Corrections',
          texte: 'Les dates saisies au format JJ/MM/AAAA sont vérifiées avant l’enregistrement.',
        },
        {
          categorie: 'Améliorations',
          texte:
            'Le journal d’audit signale clairement toute entrée modifiée hors de l’application.',
        },
      ],
    },
  ],
};

export interface ShownEntry extends ReleaseEntry {
  actuelle: boolean;
}

/**
 * The entries as shown under a filter: the first one carries the application's own version
 * and is the current one; entries with no change left under the filter are dropped.
 */
export function entriesUnderFilter(
  filter: NotesFilter,
  notes: ReleaseNotes = releaseNotes,
  currentVersion: string = identity.version,
): ShownEntry[] {
  return notes.versions
    .map((entry, index) => ({
      ...entry,
      version: index === 0 ? currentVersion : entry.version,
      actuelle: index === 0,
      changements: entry.changements.filter((c) => filter === 'Tout' || c.categorie === filter),
    }))
    .filter((entry) => entry.changements.length > 0);
}

/** "1 point", "5 points". */
export function pointsBadge(count: number): string {
  return `${count} ${count > 1 ? 'points' : 'point'}`;
}
