/**
 * What the lock screen says when rows of the accounts table are damaged (fields missing).
 * Backups carry no accounts, so none can repair them; the texts say so.
 */
export function damagedAccountsMessage(damaged: number, usable: number): string {
  if (damaged <= 0) return '';
  if (usable === 0) {
    return (
      "Les comptes d'accès enregistrés sur cet appareil sont endommagés (informations " +
      "manquantes)\u00a0: aucun compte ne peut être déverrouillé. Vos registres n'ont pas été " +
      "modifiés. N'effacez pas les données de l'application et ne la réinstallez pas. Une " +
      'sauvegarde chiffrée ne contient pas les comptes et ne peut pas les réparer, et la ' +
      "réparation des comptes n'est pas encore disponible dans l'application\u00a0: faites " +
      "appel à la personne qui assure l'assistance de votre installation."
    );
  }
  const rest = '\u00a0; les autres comptes restent utilisables.';
  return damaged === 1
    ? `1 compte d'accès endommagé (informations manquantes) est ignoré sur cet appareil${rest}`
    : `${damaged} comptes d'accès endommagés (informations manquantes) sont ignorés sur cet appareil${rest}`;
}
