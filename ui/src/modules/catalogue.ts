import type { ModuleDefinition } from './types';
import {
  codeField,
  dateField,
  field,
  memberReference,
  observations,
  remainingField,
} from './fields';
import { countAll, countStatus, isEntry, signedSum, sumOf, sumWhere } from './indicators';
import { numberOf } from './values';
import { samples } from './samples';

const A4 = (id: string, nom: string) => ({ id, nom, format: 'A4' as const, signable: true });

const module1: ModuleDefinition = {
  id: 'module1',
  nom: 'Fidèles, familles et baptêmes',
  nomCourt: 'Fidèles',
  icone: 'equipe',
  table: 'fideles_eglise',
  objetCentral: 'Fidèle / Membre',
  champs: [
    codeField('code_fidele', 'Code fidèle', 'FID'),
    field('nom_complet', 'Nom et prénom', 'texte', true, false),
    field('telephone', 'Téléphone', 'texte', true, true),
    field('cellule_quartier', 'Cellule / Quartier', 'texte', true, true),
    field('departement', 'Ministère / Groupe', 'select', true, true, {
      options: [
        'Assemblée générale',
        'Chorale & Louange',
        'Intercession',
        'Protocole & Accueil',
        'Jeunesse',
        'École du dimanche',
        'Diaconat',
        'Évangélisation',
        'Nouveau converti',
      ],
    }),
    dateField('date_adhesion', 'Date accueil / baptême'),
    field('taille_foyer', 'Personnes au foyer', 'entier', true, true),
    field('montant_attendu', 'Engagement projet', 'montant', true, true),
    field('montant_verse', 'Déjà honoré', 'montant', true, true),
    remainingField('Reste engagé'),
    field('statut', 'Statut spirituel', 'statut', true, true, {
      options: [
        'Membre baptisé',
        'Ouvrier / Serviteur',
        'En affermissement',
        'Nouveau venu',
        'À visiter',
      ],
    }),
    observations('Notes pastorales et prières'),
  ],
  colonnes: [
    'code_fidele',
    'nom_complet',
    'departement',
    'cellule_quartier',
    'date_adhesion',
    'montant_attendu',
  ],
  colonnesTelephone: ['code_fidele', 'nom_complet', 'statut'],
  triDefaut: { colonne: 'date_adhesion', sens: 'desc' },
  indicateurs: [
    sumOf('Total encaissé', 'montant_verse'),
    sumOf('Reste à recouvrer', 'reste_a_payer'),
    countStatus('Fidèles (Membre baptisé)', 'Membre baptisé'),
    countAll('Total fidèles'),
  ],
  documents: [
    A4('registre-fideles-a4', 'Registre officiel des fidèles et familles A4'),
    A4('attestation-bapteme-a4', 'Fiche individuelle de membre et suivi pastoral A4'),
  ],
  parametres: [],
  exemples: samples.module1,
};

const module2: ModuleDefinition = {
  id: 'module2',
  nom: 'Cultes, présences et événements',
  nomCourt: 'Cultes',
  icone: 'calendrier',
  table: 'cultes_evenements',
  objetCentral: 'Culte / Réunion',
  champs: [
    codeField('code_culte', 'Code culte', 'CUL'),
    dateField('date_culte', 'Date réunion'),
    field('type_culte', 'Type réunion', 'select', true, true, {
      options: [
        'Culte dominical',
        'Étude biblique',
        'Veillée de prière',
        'Cellule de maison',
        'Séminaire / Croisade',
        'Baptême / Sainte Cène',
        'Réunion des ouvriers',
      ],
    }),
    field('theme_predicateur', 'Thème & Prédicateur', 'texte', true, false),
    memberReference('Responsable culte'),
    field('effectif_presents', 'Fidèles présents', 'entier', true, true),
    field('nouveaux_visiteurs', 'Nouveaux visiteurs', 'entier', true, true),
    field('montant_total', 'Offrande collectée', 'montant', true, true),
    field('statut', 'Statut culte', 'statut', true, true, {
      options: ['Célébré', 'Planifié', 'Spécial', 'Reporté'],
    }),
    observations('Annonces et compte-rendu'),
  ],
  colonnes: [
    'code_culte',
    'date_culte',
    'type_culte',
    'theme_predicateur',
    'effectif_presents',
    'nouveaux_visiteurs',
  ],
  colonnesTelephone: ['code_culte', 'date_culte', 'type_culte'],
  triDefaut: { colonne: 'date_culte', sens: 'desc' },
  indicateurs: [
    sumOf('Total offrande collectée', 'montant_total'),
    countStatus('Cultes (Célébré)', 'Célébré'),
    countAll('Total cultes'),
  ],
  documents: [A4('rapport-culte-a4', "Procès-verbal de culte et comptage d'offrandes A4")],
  parametres: [],
  exemples: samples.module2,
};

const module3: ModuleDefinition = {
  id: 'module3',
  nom: 'Dîmes, offrandes et projets',
  nomCourt: 'Dîmes & Dons',
  icone: 'paiement',
  table: 'dimes_offrandes',
  objetCentral: 'Dîme / Offrande',
  champs: [
    codeField('reference_recu', 'N° reçu don', 'REC'),
    dateField('date_versement', 'Date remise'),
    memberReference('Fidèle / Donateur'),
    field('nature_don', 'Type contribution', 'select', true, true, {
      options: [
        'Dîme mensuelle',
        'Offrande dominicale',
        'Action de grâce',
        'Projet construction temple',
        'Aide sociale / Veuves',
        'Mission & Évangélisation',
        'Achat chaises / Sono',
      ],
    }),
    field('mode_paiement', 'Mode remise', 'select', true, true, {
      options: [
        'Espèces (Enveloppe)',
        'MTN Mobile Money',
        'Airtel Money',
        'Orange Money',
        'Wave',
        'Virement bancaire',
      ],
    }),
    field('montant_attendu', 'Promesse / Prévu', 'montant', true, true),
    field('montant_verse', 'Montant reçu', 'montant', true, true),
    remainingField('Solde promesse'),
    field('statut', 'Statut reçu', 'statut', true, true, {
      options: ['Encaissé', 'Partiel', 'Promesse', 'Reçu remis'],
    }),
    observations('Témoins comptage & mention'),
  ],
  colonnes: [
    'reference_recu',
    'date_versement',
    'code_fidele',
    'nature_don',
    'montant_attendu',
    'montant_verse',
  ],
  colonnesTelephone: ['reference_recu', 'code_fidele', 'montant_verse'],
  triDefaut: { colonne: 'date_versement', sens: 'desc' },
  indicateurs: [
    sumOf('Total encaissé', 'montant_verse'),
    sumOf('Reste à recouvrer', 'reste_a_payer'),
    countStatus('Dîmes & Dons (Encaissé)', 'Encaissé'),
    countAll('Total dîmes & dons'),
  ],
  documents: [
    A4('recu-dime-a4', "Reçu officiel nominatif de dîme ou d'offrande A4"),
    A4('registre-dimes-a4', 'État récapitulatif des dîmes et projets A4'),
  ],
  parametres: [],
  exemples: samples.module3,
};

const module4: ModuleDefinition = {
  id: 'module4',
  nom: "Matériel, sono et biens d'église",
  nomCourt: 'Matériel',
  icone: 'inventaire',
  table: 'materiel_eglise',
  objetCentral: 'Équipement église',
  champs: [
    codeField('reference_bien', 'Réf. inventaire', 'MAT'),
    dateField('date_achat', 'Date acquisition'),
    memberReference('Gardien / Responsable'),
    field('categorie_bien', 'Catégorie bien', 'select', true, true, {
      options: [
        'Sonorisation & Micros',
        'Instruments musique',
        'Chaises & Bancs',
        'Groupe électrogène & Éclairage',
        'Bibles & Littérature',
        'Mobilier & Bâtiment',
      ],
    }),
    field('designation_bien', 'Désignation précise', 'texte', true, false),
    field('quantite_stock', 'Quantité', 'entier', true, true),
    field('prix_unitaire', 'Valeur unitaire', 'montant', true, true),
    field('valeur_stock', 'Valeur totale', 'calcule', false, true, {
      calcule: (r) => Math.max(0, numberOf(r.quantite_stock) * numberOf(r.prix_unitaire)),
    }),
    field('statut', 'État matériel', 'statut', true, true, {
      options: ['Fonctionnel', 'Neuf', 'À réparer', 'Prêté'],
    }),
    observations('Emplacement et entretien'),
  ],
  colonnes: [
    'reference_bien',
    'date_achat',
    'categorie_bien',
    'designation_bien',
    'quantite_stock',
    'prix_unitaire',
  ],
  colonnesTelephone: ['reference_bien', 'date_achat', 'prix_unitaire'],
  triDefaut: { colonne: 'date_achat', sens: 'desc' },
  indicateurs: [
    sumOf('Valeur totale du stock', 'valeur_stock'),
    {
      libelle: 'Articles en alerte stock',
      estMontant: false,
      formule: (records) =>
        records.filter(
          (r) => r.statut === 'Stock bas' || numberOf(r.quantite_stock) <= numberOf(r.seuil_alerte),
        ).length,
    },
    countStatus('Matériel (Fonctionnel)', 'Fonctionnel'),
    countAll('Total matériel'),
  ],
  documents: [
    A4('inventaire-patrimoine-a4', "Inventaire officiel du matériel et patrimoine de l'église A4"),
  ],
  parametres: [],
  exemples: samples.module4,
};

const module5: ModuleDefinition = {
  id: 'module5',
  nom: 'Caisse, dépenses et solidarité',
  nomCourt: 'Caisse',
  icone: 'banque',
  table: 'caisse_eglise',
  objetCentral: 'Opération caisse église',
  champs: [
    codeField('reference_mvt', 'Réf. pièce', 'CAI'),
    dateField('date_mvt', 'Date opération'),
    memberReference('Membre / Trésorier'),
    field('type_mouvement', 'Sens flux', 'select', true, true, { options: ['Entrée', 'Sortie'] }),
    field('rubrique_caisse', 'Rubrique église', 'select', true, true, {
      options: [
        'Offrandes & Dîmes culte',
        'Loyer / Parcelle temple',
        'Eau, Électricité & Carburant',
        'Soutien pastoral',
        'Aide sociale (malades, deuils, veuves)',
        'Entretien sonorisation & salle',
        'Évangélisation & Séminaires',
      ],
    }),
    field('designation', 'Libellé transparent', 'texte', true, false),
    field('mode_paiement', 'Mode règlement', 'select', true, true, {
      options: [
        'Espèces',
        'MTN Mobile Money',
        'Airtel Money',
        'Orange Money',
        'Wave',
        'Virement bancaire',
      ],
    }),
    field('montant_mvt', 'Montant', 'montant', true, true, {
      signe: (r) => (isEntry(r) ? 1 : -1),
    }),
    field('statut', 'Statut', 'statut', true, true, {
      options: ['Validé', 'Encaissé', 'Payé', 'En attente'],
    }),
    observations('Pièce justificative & visas'),
  ],
  colonnes: [
    'reference_mvt',
    'date_mvt',
    'type_mouvement',
    'rubrique_caisse',
    'designation',
    'mode_paiement',
  ],
  colonnesTelephone: ['reference_mvt', 'type_mouvement', 'montant_mvt'],
  triDefaut: { colonne: 'date_mvt', sens: 'desc' },
  indicateurs: [
    sumWhere('Total entrées', 'montant_mvt', isEntry),
    sumWhere('Total sorties', 'montant_mvt', (r) => !isEntry(r)),
    signedSum('Solde net', 'montant_mvt', isEntry),
    countStatus('Caisse (Validé)', 'Validé'),
  ],
  documents: [
    A4('rapport-financier-eglise-a4', "Rapport financier transparent et solidarité de l'église A4"),
  ],
  parametres: [],
  exemples: samples.module5,
};

/** The five registers, in the order of menus, dashboard, reports and the bottom bar. */
export const catalogue: readonly ModuleDefinition[] = [module1, module2, module3, module4, module5];

/** The names of the five module tables: the only tables that hold records. */
export const moduleTables: readonly string[] = catalogue.map((m) => m.table);

export function moduleById(id: string): ModuleDefinition | undefined {
  return catalogue.find((m) => m.id === id);
}

export function moduleByTable(table: string): ModuleDefinition | undefined {
  return catalogue.find((m) => m.table === table);
}
