import { guillemets } from '../engine/typography';

const NBSP = '\u00a0';
const UNCHANGED = "Rien n'a été modifié.";

/** "1 fiche", "0 fiche", "3 fiches": a count with its noun, agreeing as French does. */
export function counted(n: number, singular: string, plural = `${singular}s`): string {
  return `${n}${NBSP}${n >= 2 ? plural : singular}`;
}

/** What the backup dialog and its actions say. */
export const backupMessages = {
  passphraseShort: 'La phrase secrète doit contenir au moins 6 caractères.',
  restoreFailed: 'Phrase secrète incorrecte ou fichier de sauvegarde invalide.',
  exportFailed: 'Échec de la sauvegarde.',
  created: 'Sauvegarde chiffrée AES-256-GCM créée. ',
  restored: (tables: number, lines: number) =>
    `Sauvegarde restaurée${NBSP}: ${counted(tables, 'module')}, ${counted(lines, 'fiche')}. ` +
    `Les registres d'avant restent récupérables avec ${guillemets('Annuler la dernière restauration')}.`,
  tooLarge: `Fichier trop volumineux pour une sauvegarde (plus de 50${NBSP}Mo). ${UNCHANGED}`,
  notJson: `Fichier illisible${NBSP}: ce n'est pas du JSON valide (fichier tronqué ou d'un autre type). ${UNCHANGED}`,
  notABackup: `Ce fichier n'est pas une sauvegarde chiffrée. ${UNCHANGED}`,
  isSyncPackage: `Ce fichier est un paquet de synchronisation, pas une sauvegarde${NBSP}: importez-le depuis l'écran ${guillemets('Équipe & Wi-Fi')}. ${UNCHANGED}`,
  wrongVersion: (version: unknown) =>
    `Version de sauvegarde non prise en charge (${String(JSON.stringify(version))})${NBSP}: ce fichier vient d'un autre programme ou d'une autre version. ${UNCHANGED}`,
  contentInvalid: `Sauvegarde déchiffrée mais inutilisable${NBSP}: son contenu n'a pas la forme attendue. ${UNCHANGED}`,
  storeFailed: (error: string) => `Restauration impossible${NBSP}: ${error} ${UNCHANGED}`,
  tooLargeToWrite: (megabytes: number) =>
    `Sauvegarde trop volumineuse (${megabytes}${NBSP}Mo pour 50${NBSP}Mo au plus)${NBSP}: allégez le logo, la signature ou le cachet dans les paramètres, puis recommencez.`,
  undone: (date: string, lines: number) =>
    `Restauration annulée${NBSP}: les registres sont revenus à leur état du ${date} (${counted(lines, 'fiche')}).`,
  nothingToUndo: 'Aucune restauration à annuler.',
  undoFailed: (error: string) => `Annulation impossible${NBSP}: ${error} ${UNCHANGED}`,
};

/** What the sync package actions and the conflict dialog say. */
export const syncMessages = {
  exported: (markers: number) =>
    `Paquet de synchronisation exporté (incluant ${counted(markers, 'suppression')}). `,
  imported: (added: number, replaced: number, deleted: number, conflicts: number) =>
    `Synchronisation${NBSP}: ${counted(added, 'ajouté')}, ${replaced}${NBSP}mis à jour, ` +
    `${counted(deleted, 'supprimé')}, ${counted(conflicts, 'conflit')} à arbitrer.`,
  invalid: 'Fichier de synchronisation invalide.',
  tooLarge: `Fichier de synchronisation invalide. Il dépasse 50${NBSP}Mo. ${UNCHANGED}`,
  notJson: `Fichier de synchronisation invalide. Son contenu n'est pas du JSON valide (fichier tronqué ou d'un autre type). ${UNCHANGED}`,
  notAPackage: `Fichier de synchronisation invalide. Ce fichier n'est pas un paquet de synchronisation. ${UNCHANGED}`,
  isBackup: `Ce fichier est une sauvegarde chiffrée, pas un paquet de synchronisation${NBSP}: restaurez-le depuis les paramètres. ${UNCHANGED}`,
  wrongVersion: (version: unknown) =>
    `Fichier de synchronisation invalide. Format ${String(JSON.stringify(version))} non pris en charge. ${UNCHANGED}`,
  badRecord: (table: string) =>
    `Fichier de synchronisation invalide. La table ${guillemets(table)} contient une fiche sans identifiant. ${UNCHANGED}`,
  storeFailed: (error: string) =>
    `Synchronisation interrompue${NBSP}: ${error} Les étapes déjà faites restent appliquées.`,
  resolved: (id: string, choice: 'local' | 'distant') =>
    `Conflit résolu sur ${id.slice(0, 10)} (${choice === 'local' ? 'version locale conservée' : 'version distante appliquée'}).`,
  resolveFailed: (error: string) => `Résolution impossible${NBSP}: ${error}`,
};

/** The message of an error, ended by a full stop. */
export function errorSentence(error: unknown): string {
  const text = (error instanceof Error ? error.message : String(error)).trim();
  return /[.!?]$/.test(text) ? text : `${text}.`;
}
