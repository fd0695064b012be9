import { formatAmount } from '../engine/amounts';
import { countText } from '../engine/plural';
import { todayText } from '../engine/dates';
import type { ModuleDefinition } from '../modules/types';
import { identity } from '../platform/identity';
import type { ChurchSettings } from '../shell/churchSettings';
import { shellDocuments } from './documentNames';
import { churchCurrency } from './fieldText';
import type { DocumentDescription, Orientation } from './types';

type Row = Readonly<Record<string, unknown>>;

export interface SynthesisRequest {
  structure: ChurchSettings;
  modules: readonly ModuleDefinition[];
  /** Every record of each module table, by table name. */
  tables: Readonly<Record<string, readonly Row[]>>;
  /** The device's short identifier, when known. */
  appareil?: string;
  secondaire: boolean;
  orientation: Orientation;
}

/**
 * What the report counts, training records never: the real records as soon as the
 * installation holds one, samples left out of every count, total and key figure; the samples
 * only while nothing else exists.
 */
function reportBasis(
  tables: Readonly<Record<string, readonly Row[]>>,
  modules: readonly ModuleDefinition[],
) {
  const operational = (m: ModuleDefinition) =>
    (tables[m.table] ?? []).filter((r) => r.est_formation !== true);
  const samplesOnly = modules.every((m) => operational(m).every((r) => r.est_exemple === true));
  const kept = (m: ModuleDefinition) =>
    samplesOnly ? operational(m) : operational(m).filter((r) => r.est_exemple !== true);
  const leftOut = samplesOnly
    ? 0
    : modules.reduce((n, m) => n + operational(m).filter((r) => r.est_exemple === true).length, 0);
  return { samplesOnly, kept, leftOut };
}

/** "12 dossiers", "12 dossiers hors exemples", "3 exemples". */
function totalText(total: number, samplesOnly: boolean, leftOut: number): string {
  if (samplesOnly && total > 0) return countText(total, 'exemple', 'exemples');
  const text = countText(total, 'dossier', 'dossiers');
  return leftOut > 0 ? `${text} hors exemples` : text;
}

function indicatorsText(module: ModuleDefinition, basis: readonly Row[], currency: string) {
  if (module.indicateurs.length === 0) return '—';
  return module.indicateurs
    .map((indicator) => {
      const value = indicator.formule(basis);
      const text = indicator.estMontant ? formatAmount(value, currency) : String(value);
      return `${indicator.libelle} : ${text}`;
    })
    .join(' · ');
}

/** The home screen's report: one row per register with its count and key figures. */
export function buildSynthesisReport(request: SynthesisRequest): DocumentDescription {
  const { structure, modules, tables } = request;
  const currency = churchCurrency(structure);
  const { samplesOnly, kept, leftOut } = reportBasis(tables, modules);
  let total = 0;
  const lignes = modules.map((module) => {
    const records = kept(module);
    total += records.length;
    return [
      module.nom,
      module.objetCentral,
      String(records.length),
      indicatorsText(module, records, currency),
    ];
  });
  const appareil = request.secondaire ? 'Équipe Wi-Fi' : request.appareil || 'Local';
  return {
    titre: `Rapport de synthèse — ${structure.nomOrganisme}`,
    sousTitre: `${identity.nom} (v${identity.version})`,
    reference: shellDocuments.synthese.reference,
    dateDocument: todayText(),
    structure,
    orientation: request.orientation,
    pairesFiche: [
      box('Entreprise / Structure', structure.nomOrganisme),
      box('Appareil', appareil),
      box('Total enregistrements', totalText(total, samplesOnly, leftOut)),
    ],
    entetes: ['Module métier', 'Objet géré', 'Dossiers', 'Indicateurs clés'],
    lignes,
    alignements: ['left', 'left', 'right', 'left'],
    ligneTotaux: ['TOTAL GÉNÉRAL', '', String(total), ''],
    signable: true,
  };
}

function box(libelle: string, valeur: string) {
  return { libelle, valeur, estMontant: false, pleineLargeur: false };
}

export interface JournalEntryText {
  horodatage: string;
  utilisateur: string;
  action: string;
  cible: string;
  hash_courant: string;
}

export interface AuditJournalRequest {
  structure: ChurchSettings;
  /** The entries as the journal screen lists them: newest first, in append order. */
  entries: readonly JournalEntryText[];
  /** The last verification result shown on the journal screen, if any. */
  verification?: string;
  orientation: Orientation;
}

export const JOURNAL_ROWS_SHOWN = 80;

/**
 * The audit journal: the entries of the journal screen, in its order (append order, which
 * instants may not follow when the clock was once set wrong), at most 80.
 */
export function buildAuditJournal(request: AuditJournalRequest): DocumentDescription {
  const listed = request.entries.slice(0, JOURNAL_ROWS_SHOWN);
  const verification = request.verification?.trim();
  return {
    titre: "Journal d'audit chaîné SHA-256",
    sousTitre:
      verification ||
      countText(
        listed.length,
        'opération horodatée et scellée',
        'opérations horodatées et scellées',
      ),
    reference: shellDocuments.journal.reference,
    dateDocument: todayText(),
    structure: request.structure,
    orientation: request.orientation,
    entetes: ['Horodatage UTC', 'Utilisateur', 'Action', 'Cible', 'Empreinte SHA-256'],
    lignes: listed.map((e) => [
      journalInstantText(e.horodatage),
      String(e.utilisateur ?? ''),
      String(e.action ?? ''),
      String(e.cible ?? ''),
      String(e.hash_courant ?? '').slice(0, 16),
    ]),
    alignements: ['left', 'left', 'left', 'left', 'left'],
    signable: true,
  };
}

/** An entry's instant as the journal shows it: "AAAA-MM-JJ HH:MM:SS", in UTC. */
export function journalInstantText(horodatage: unknown): string {
  return String(horodatage ?? '')
    .replace('T', ' ')
    .slice(0, 19);
}

export interface TeamAccessesRequest {
  structure: ChurchSettings;
  /** One row per account, in table order: identifier, full name, role, first access, status. */
  rows: readonly (readonly string[])[];
  /** The LAN server's base address while it runs. */
  urlBase?: string;
  orientation: Orientation;
}

/** The state of team accesses and of local Wi-Fi sharing. */
export function buildTeamAccesses(request: TeamAccessesRequest): DocumentDescription {
  return {
    titre: "État des accès d'équipe & partage Wi-Fi local",
    sousTitre: request.urlBase
      ? `Serveur Wi-Fi actif : ${request.urlBase}`
      : 'Serveur Wi-Fi local arrêté',
    reference: shellDocuments.equipe.reference,
    dateDocument: todayText(),
    structure: request.structure,
    orientation: request.orientation,
    entetes: ['Identifiant', 'Nom complet', 'Rôle', 'Premier accès', 'Statut'],
    lignes: request.rows.map((row) => [...row]),
    alignements: ['left', 'left', 'center', 'center', 'center'],
    signable: true,
  };
}
