import type { FieldDefinition } from '../modules/types';

/** Lower case without accents, for the prefix and substring tests below. */
function plain(text: string): string {
  return text
    .normalize('NFD')
    .replace(/[\u0300-\u036f]/g, '')
    .toLowerCase()
    .trim();
}

const withoutParentheses = (label: string) =>
  label
    .replace(/\([^)]*\)/g, '')
    .replace(/\s+/g, ' ')
    .trim();

const HEADING_RULES: [test: (l: string) => boolean, heading: string][] = [
  [(l) => l.startsWith('immatriculation'), 'Véhicule'],
  [(l) => ['numero', 'n°', 'reference', 'ref.'].some((p) => l.startsWith(p)), 'Réf.'],
  [(l) => l.startsWith('categorie'), 'Cat.'],
  [(l) => l.startsWith('conducteur'), 'Conducteur'],
  [(l) => l.startsWith('date'), 'Date'],
  [(l) => l.startsWith('montant reellement verse') || l.startsWith('verse'), 'Versé'],
  [(l) => l.startsWith('montant attendu') || l.startsWith('attendu'), 'Attendu'],
  [(l) => l.startsWith('reste a verser') || l.includes('arrier'), 'Arriéré'],
  [(l) => l.startsWith('solde'), 'Solde'],
  [(l) => l.startsWith('cout'), 'Coût'],
  [(l) => l.startsWith('montant') || l.startsWith('total'), 'Montant'],
  [(l) => l.startsWith('prix') || l.startsWith('valeur'), 'Prix'],
];

/** The short heading of a column of the phone list. */
export function shortHeading(field: Pick<FieldDefinition, 'libelle' | 'type'>): string {
  const label = withoutParentheses(field.libelle);
  const l = plain(label);
  if (field.type === 'statut' || l.startsWith('statut')) return 'Statut';
  for (const [test, heading] of HEADING_RULES) if (test(l)) return heading;
  if (label.length <= 12) return label;
  const firstWord = label.split(' ')[0];
  if (firstWord.length >= 3 && firstWord.length <= 12) return firstWord;
  return label;
}

const STATUS_RULES: [parts: string[], label: string][] = [
  [['conforme', 'en règle'], 'Conforme'],
  [['acquisition'], 'Acquisition'],
  [['partiel'], 'Partiel'],
  [['réparation', 'garage', 'immobilis', 'maintenance'], 'Réparation'],
  [['déclaré', 'signalé'], 'Déclaré'],
  [['versée', 'contribution vers'], 'Versée'],
  [['versé', 'encaissé', 'soldé'], 'Versé'],
  [['clos', 'clôturé', 'archivé', 'résolu', 'terminé'], 'Clos'],
  [['en service', 'actif', 'active', 'exploitation'], 'Actif'],
  [['attente', 'à valider', 'à prévoir'], 'En attente'],
  [['en cours', 'suivi'], 'En cours'],
  [['retard', 'impayé', 'arriéré', 'échu'], 'Retard'],
  [['annulé', 'rejeté', 'suspendu', 'résilié'], 'Annulé'],
  [['payé', 'réglé'], 'Payé'],
  [['validé', 'confirmé', 'approuvé'], 'Validé'],
];

/** The short status shown in the phone list's badges. */
export function shortStatus(status: string): string {
  const s = status.toLowerCase().trim();
  if (s === '') return '—';
  for (const [parts, label] of STATUS_RULES) if (parts.some((p) => s.includes(p))) return label;
  if (status.length <= 12) return status;
  const firstWord = status.split(/[\s\-/]+/)[0];
  if (firstWord.length >= 4 && firstWord.length <= 12) return firstWord;
  return status;
}

export type BadgeColour = 'rouge' | 'vert' | 'orange' | 'gris' | '';

const COLOUR_RULES: [parts: string[], colour: BadgeColour][] = [
  [['impay'], 'rouge'],
  [['pay', 'valid', 'term', 'actif', 'service', 'confirm', 'conform', 'vers'], 'vert'],
  [
    [
      'attent',
      'cours',
      'bas',
      'planif',
      'garage',
      'répar',
      'repar',
      'partiel',
      'acquis',
      'déclar',
      'declar',
      'suivi',
    ],
    'orange',
  ],
  [['annul', 'rejet', 'retard', 'suspend'], 'rouge'],
  [['archiv', 'clos', 'clôtur'], 'gris'],
];

/** The colour class of a status badge. */
export function badgeColour(status: string): BadgeColour {
  const s = status.toLowerCase();
  for (const [parts, colour] of COLOUR_RULES) if (parts.some((p) => s.includes(p))) return colour;
  return '';
}
