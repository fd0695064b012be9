import { guillemets } from '../engine/typography';
import { countries } from '../shell/countries';
import { expiryMs, type Invitation } from './invitations';

/** A local time as "HH:MM". */
export function localHourMinute(ms: number): string {
  const d = new Date(ms);
  return `${String(d.getHours()).padStart(2, '0')}:${String(d.getMinutes()).padStart(2, '0')}`;
}

/**
 * The invitation text sent to a collaborator, one item per line (asterisks are bold in
 * WhatsApp). Without a Wi-Fi name the text speaks of the team's network. No-break spaces keep the
 * colon and the guillemets with their words.
 */
export function invitationMessage(
  applicationName: string,
  invitation: Invitation,
  wifiName: string,
  ownerName: string,
): string {
  // "à" + "le réseau" contracts to "au réseau".
  const network = wifiName.trim() ? `à ${wifiName.trim()}` : "au réseau Wi-Fi de l'équipe";
  return [
    "*ORVANE | Invitation à rejoindre l'équipe*",
    '',
    `Bonjour *${invitation.nom_complet}*,`,
    '',
    `Votre accès collaborateur à *${applicationName}* est prêt.`,
    '',
    "*1. Rejoignez le Wi-Fi de l'équipe*",
    `Connectez votre appareil ${network}. L'appareil maître doit être allumé et le partage local actif.`,
    '',
    '*2. Ouvrez votre invitation*',
    invitation.lien_local,
    `Code d'invitation\u00a0: *${invitation.code}*`,
    `Valable jusqu'à *${localHourMinute(expiryMs(invitation))}*, soit 15 minutes après sa génération.`,
    '',
    '*3. Connectez-vous à votre compte*',
    `Sur ${guillemets("Rejoindre l'équipe")}, saisissez le code d'invitation. Sur ${guillemets('Connexion collaborateur')}, utilisez votre identifiant *${invitation.identifiant}*, votre mot de passe et votre PIN personnel à six chiffres.`,
    '',
    `Si votre invitation a expiré, demandez-en une nouvelle à ${ownerName}.`,
  ].join('\n');
}

const dialPrefixes = new Set(countries.map((c) => c.indicatif.replace(/\D/g, '')));

/**
 * The number an invitation goes to in WhatsApp: its digits, or none when only a country
 * prefix (the form's initial content) or nothing was typed.
 */
export function invitationRecipient(telephone: string): string {
  const digits = telephone.replace(/\D/g, '');
  return dialPrefixes.has(digits) ? '' : digits;
}
