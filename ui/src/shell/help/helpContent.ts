import type { DocumentDescription, DocumentSection, Orientation } from '../../documents/types';
import { frenchSpacing, guillemets } from '../../engine/typography';
import type { ModuleDefinition } from '../../modules/types';
import { identity } from '../../platform/identity';
import type { ChurchSettings } from '../churchSettings';

/** A run of text, set in bold or not. */
export interface TextRun {
  texte: string;
  gras?: boolean;
}

export interface GettingStartedCard {
  titre: string;
  texte: TextRun[];
  /** Whether the card offers the button to the updates screen (main device only). */
  boutonMisesAJour?: boolean;
}

const gettingStarted: GettingStartedCard[] = [
  {
    titre: 'Travail 100 % hors ligne et données locales',
    texte: [
      {
        texte:
          "Toutes vos données sont enregistrées directement sur votre appareil. Aucune connexion Internet n'est requise pour saisir, rechercher, filtrer, imprimer ou exporter vos documents PDF et CSV.",
      },
    ],
  },
  {
    titre: 'Mises à jour ponctuelles et journal des nouveautés',
    texte: [
      { texte: 'Dans ' },
      { texte: 'Mises à jour', gras: true },
      {
        texte:
          ', consultez à tout moment sans Internet ce que chaque version apporte en français simple. ',
      },
      {
        texte: `Vérifier si une version est disponible (${guillemets('Vérifier les mises à jour')}) ne touche jamais à vos fiches, à vos réglages ni au journal : vos données restent intactes.`,
      },
    ],
    boutonMisesAJour: true,
  },
  {
    titre: 'Sauvegardes chiffrées et sécurité',
    texte: [
      { texte: 'Dans ' },
      { texte: 'Paramètres', gras: true },
      {
        texte:
          ', exportez régulièrement une sauvegarde chiffrée protégée par votre phrase secrète. Verrouillez votre session en un clic avec le bouton cadenas dans la barre supérieure.',
      },
    ],
  },
];

const spaced = (runs: TextRun[]): TextRun[] =>
  runs.map((r) => ({ ...r, texte: frenchSpacing(r.texte) }));

export const GETTING_STARTED: readonly GettingStartedCard[] = gettingStarted.map((card) => ({
  ...card,
  titre: frenchSpacing(card.titre),
  texte: spaced(card.texte),
}));

/** The labels of the module's required fields, else of its first four fields. */
export function requiredLabels(module: ModuleDefinition): string[] {
  const required = module.champs.filter((c) => c.obligatoire);
  return (required.length > 0 ? required : module.champs.slice(0, 4)).map((c) => c.libelle);
}

/** The name of the module's first document, else the fallback. */
export function firstDocumentName(module: ModuleDefinition, fallback: string): string {
  return module.documents[0]?.nom ?? fallback;
}

export interface ModuleHelpPage {
  titre: string;
  objet: string;
  etapes: TextRun[][];
  bouton: string;
}

/** The help page of one module, built from its definition. */
export function moduleHelpPage(module: ModuleDefinition): ModuleHelpPage {
  return {
    titre: frenchSpacing(`Module : ${module.nom}`),
    objet: frenchSpacing(
      `Objet géré : ${module.objetCentral} · Document associé : ${firstDocumentName(module, 'Document A4')}.`,
    ),
    etapes: [
      [
        {
          texte: `Touchez le bouton carré ${guillemets('+')} en haut à droite de la liste pour ouvrir le formulaire de création.`,
        },
      ],
      [{ texte: `Renseignez les champs obligatoires : ${requiredLabels(module).join(', ')}.` }],
      [
        {
          texte:
            "Ouvrez n'importe quelle ligne pour consulter la fiche complète, modifier, partager sur WhatsApp, afficher Aperçu & PDF A4 ou Imprimer.",
        },
      ],
      [
        { texte: 'Utilisez ' },
        { texte: 'Fiche vierge', gras: true },
        {
          texte:
            ' en tête de liste pour imprimer un relevé papier à remplir sur le terrain puis reporter sans doublon, ou ',
        },
        { texte: 'CSV', gras: true },
        { texte: ' pour exporter / importer vos tableaux.' },
      ],
    ].map(spaced),
    bouton: `Ouvrir ${module.nom}`,
  };
}

export const GUIDE_REFERENCE = `AIDE-${identity.prefixeProduit}`;
export const GUIDE_FILE_NAME = `Guide-Aide-${identity.prefixeProduit.toLowerCase()}.pdf`;

/** The guide's fixed sections, before those of the modules. */
function generalSections(): DocumentSection[] {
  return [
    {
      titre: 'Travail 100 % hors ligne et données sur votre appareil',
      paragraphes: [
        `Toutes vos données dans ${identity.nom} sont enregistrées directement sur votre téléphone ou votre ordinateur.`,
        "Aucune connexion Internet n'est demandée pour saisir vos fiches, rechercher, filtrer, calculer, imprimer ou enregistrer vos documents PDF et CSV.",
      ],
    },
    {
      titre: 'Mises à jour ponctuelles, à votre demande',
      paragraphes: [
        `Aucune mise à jour ne se lance toute seule en arrière-plan. Ouvrez ${guillemets('Mises à jour')} quand vous le souhaitez pour lire le journal des améliorations en français clair ou vérifier si une nouvelle version certifiée est disponible.`,
        'Avant chaque installation, une sauvegarde locale automatique de vos fiches est faite : une mise à jour ne peut pas vous faire perdre vos registres.',
      ],
    },
    {
      titre: 'Sauvegardes chiffrées et verrouillage par code PIN',
      paragraphes: [
        'Dans Paramètres, exportez régulièrement une sauvegarde chiffrée protégée par votre phrase secrète. Verrouillez votre session en un geste avec le bouton cadenas en haut à droite.',
      ],
    },
  ].map((s) => ({ ...s, encadre: 'simple' as const }));
}

function moduleSection(module: ModuleDefinition): DocumentSection {
  return {
    titre: `Module : ${module.nom} (${module.objetCentral})`,
    paragraphes: [
      `Document officiel associé : ${firstDocumentName(module, 'Pièce A4')}.`,
      `Champs principaux : ${module.champs
        .slice(0, 6)
        .map((c) => c.libelle)
        .join(', ')}.`,
    ],
    points: [
      `Appuyez sur ${guillemets('+')} pour créer un nouvel enregistrement.`,
      `Ouvrez une ligne pour consulter la fiche complète, partager sur WhatsApp, afficher ${guillemets('Aperçu & PDF A4')} ou ${guillemets('Imprimer')}.`,
      `Utilisez ${guillemets('Fiche vierge')} en tête de liste pour imprimer un relevé papier de terrain.`,
    ],
  };
}

/** The printable guide: the general sections, then one per module in catalogue order. */
export function buildGuide(
  modules: readonly ModuleDefinition[],
  structure: ChurchSettings,
  orientation: Orientation,
  today: string,
): DocumentDescription {
  const sections = [...generalSections(), ...modules.map(moduleSection)].map((s, i) => ({
    ...s,
    titre: frenchSpacing(`${i + 1}. ${s.titre}`),
    paragraphes: s.paragraphes.map(frenchSpacing),
    points: s.points?.map(frenchSpacing),
  }));
  return {
    titre: `Guide d'utilisation hors ligne — ${identity.nom}`,
    sousTitre: `Manuel pratique pas-à-pas · Version ${identity.version}`,
    reference: GUIDE_REFERENCE,
    dateDocument: today,
    structure,
    orientation,
    entetes: [],
    lignes: [],
    sections,
    signable: false,
  };
}
