/** A record as stored in a module table: module fields by key plus the system fields. */
export interface StoredRecord {
  id: string;
  op_uuid: string;
  version_enregistrement: number;
  cree_le: string;
  modifie_le: string;
  est_exemple: boolean;
  est_formation: boolean;
  [cle: string]: unknown;
}

/** A record or partial record handed to a save; every key is optional. */
export type RecordData = Partial<StoredRecord> & Record<string, unknown>;

export type FieldType =
  | 'texte'
  | 'select'
  | 'statut'
  | 'date'
  | 'entier'
  | 'decimal'
  | 'montant'
  | 'calcule'
  | 'textarea'
  | 'reference';

export interface FieldDefinition {
  cle: string;
  libelle: string;
  type: FieldType;
  obligatoire: boolean;
  court: boolean;
  /**
   * Automatic value of a new record; also fills an empty cell on CSV import. It may use the
   * records already held in the table (an automatic code takes the next free number).
   */
  auto?: (held?: readonly Record<string, unknown>[]) => string | number;
  /** For an automatic code field: the prefix of its "<PREFIX>-<year>-<n>" numbers. */
  prefixe?: string;
  options?: readonly string[];
  /** For a `reference` field: the table whose records may be chosen. */
  reference?: string;
  /** For a `calcule` field: the formula, clamped at zero. */
  calcule?: (record: Record<string, unknown>) => number;
  /**
   * Private by nature (pastoral notes, prayers, observations): shown on the sheet and in
   * documents, never sent in a recap to a messaging application.
   */
  prive?: boolean;
  /**
   * For an amount that counts in or out by another field (a cash operation's direction):
   * +1 or −1 for a record. A total of the column adds the signed amounts, a balance.
   */
  signe?: (record: Readonly<Record<string, unknown>>) => 1 | -1;
}

export interface Indicator {
  libelle: string;
  estMontant: boolean;
  formule: (records: readonly Record<string, unknown>[]) => number;
}

export interface ModuleDocument {
  id: string;
  nom: string;
  format: 'A4';
  signable: boolean;
}

export interface ModuleDefinition {
  id: string;
  nom: string;
  nomCourt: string;
  icone: string;
  table: string;
  objetCentral: string;
  champs: readonly FieldDefinition[];
  colonnes: readonly string[];
  /**
   * The three columns of the list on a phone, what a person checks there; the first three
   * list columns when not given.
   */
  colonnesTelephone?: readonly string[];
  triDefaut: { colonne: string; sens: 'asc' | 'desc' };
  indicateurs: readonly Indicator[];
  documents: readonly ModuleDocument[];
  parametres: readonly unknown[];
  exemples: readonly Record<string, unknown>[];
}
