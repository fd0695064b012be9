import config from '../../../config/identity.json';

/** The application identity, built in. */
export const identity = {
  nom: config.nom,
  identifiantPaquet: config.identifiantPaquet,
  version: config.version,
  finalite:
    "ORVANE Sanctora : Administration religieuse et gestion communautaire 100 % hors ligne pour église locale de quartier (50 à 500 fidèles) — registre des fidèles, familles et baptêmes, cultes, présences et événements, dîmes, offrandes et projets avec reçus A4, inventaire sonorisation et biens d'église, caisse transparente et solidarité fraternelle.",
  prefixeProduit: 'SNC',
  whatsappClickToChat: config.whatsappClickToChat,
  /** The update server: its www host first, then the bare domain. */
  updateHosts: config.updateHosts,
  /** The two Ed25519 keys that may sign update manifests, unpadded Base64url. */
  updatePublicKeys: config.updatePublicKeys,
  contactParDefaut: config.contactParDefaut,
  /**
   * The maker of the application as the issuer of training titles: its brand, slogan, city,
   * signatory, and the paths of its logo, signature and stamp images (PNG). Its contact
   * number is `contactParDefaut`.
   */
  emetteurTitres: config.emetteurTitres,
} as const;
