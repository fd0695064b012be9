import { foldForSearch } from '../engine/searchFolding';
import { catalogue, moduleByTable } from '../modules/catalogue';
import { codeFieldOf } from '../modules/defaults';
import type { FieldDefinition, ModuleDefinition } from '../modules/types';
import { recordDisplayLabel } from './displayLabel';

type Row = Readonly<Record<string, unknown>>;

/**
 * A record that a reference field may point to: its code (what the field stores), its name
 * (what lists and documents show) and "Nom (code)" (what forms and sheets show).
 */
export interface ReferenceChoice {
  code: string;
  nom: string;
  libelle: string;
}

/** The choices of one referenced table, and how to find them by code. */
export interface ReferenceList {
  choix: readonly ReferenceChoice[];
  parCode: ReadonlyMap<string, ReferenceChoice>;
}

/** The referenced tables of a workspace, by table name. */
export type ReferenceBook = Readonly<Record<string, ReferenceList>>;

const text = (v: unknown) => (v === null || v === undefined ? '' : String(v).trim());

/** The choices among the records of a referenced module, ordered by name. */
export function referenceList(target: ModuleDefinition, records: readonly Row[]): ReferenceList {
  const codeField = codeFieldOf(target);
  const choix: ReferenceChoice[] = [];
  for (const r of records) {
    const code = codeField ? text(r[codeField.cle]) : '';
    if (code === '') continue;
    const label = recordDisplayLabel(r);
    const nom = label === '' || label === text(r.id) ? code : label;
    choix.push({ code, nom, libelle: nom === code ? code : `${nom} (${code})` });
  }
  choix.sort((a, b) => a.nom.localeCompare(b.nom, 'fr'));
  return { choix, parCode: new Map(choix.map((c) => [c.code, c])) };
}

/** The lists of every table the module's reference fields point to. */
export function referenceBook(
  module: ModuleDefinition,
  tables: Readonly<Record<string, readonly Row[]>>,
): ReferenceBook {
  const book: Record<string, ReferenceList> = {};
  for (const f of module.champs) {
    const target = f.reference ? moduleByTable(f.reference) : undefined;
    if (target && !(target.table in book))
      book[target.table] = referenceList(target, tables[target.table] ?? []);
  }
  return book;
}

const choiceOf = (book: ReferenceBook, field: FieldDefinition, value: unknown) =>
  field.reference ? book[field.reference]?.parCode.get(text(value)) : undefined;

/** Forms, sheets and recaps: "Nom (code)", or the stored text when it names no record. */
export function referenceLabel(book: ReferenceBook, field: FieldDefinition, value: unknown) {
  return choiceOf(book, field, value)?.libelle ?? text(value);
}

/** Lists and documents: the name, or the stored text when it names no record. */
export function referenceName(book: ReferenceBook, field: FieldDefinition, value: unknown) {
  return choiceOf(book, field, value)?.nom ?? text(value);
}

/** What a typed text designates: nothing, one record, or a free text. */
export type Resolution =
  | { statut: 'vide' }
  | { statut: 'fiche'; choix: ReferenceChoice }
  | { statut: 'libre'; texte: string };

/**
 * The record a typed text names: its code, its "Nom (code)", or its name when exactly one
 * record bears it (case, accents and ligatures aside). Anything else is a free text.
 */
export function resolveReference(list: ReferenceList, typed: string): Resolution {
  const trimmed = typed.trim();
  if (trimmed === '') return { statut: 'vide' };
  const wanted = foldForSearch(trimmed);
  const byCode = list.choix.find(
    (c) => foldForSearch(c.code) === wanted || foldForSearch(c.libelle) === wanted,
  );
  if (byCode) return { statut: 'fiche', choix: byCode };
  const byName = list.choix.filter((c) => foldForSearch(c.nom) === wanted);
  if (byName.length === 1) return { statut: 'fiche', choix: byName[0] };
  return { statut: 'libre', texte: trimmed };
}

/** The suggestions for a typed text: names or codes containing it, at most `limit`. */
export function matchingChoices(list: ReferenceList, typed: string, limit = 8): ReferenceChoice[] {
  const wanted = foldForSearch(typed);
  const found =
    wanted === ''
      ? list.choix
      : list.choix.filter(
          (c) => foldForSearch(c.nom).includes(wanted) || foldForSearch(c.code).includes(wanted),
        );
  return found.slice(0, limit);
}

/** A stored value that is neither empty nor the code of a record: a free text. */
export function isFreeText(list: ReferenceList | undefined, value: unknown): boolean {
  const v = text(value);
  return v !== '' && !(list?.parCode.has(v) ?? false);
}

/** The modules whose reference fields point to a table, with those fields. */
export function referencingFields(
  table: string,
): { module: ModuleDefinition; champs: FieldDefinition[] }[] {
  return catalogue
    .map((module) => ({ module, champs: module.champs.filter((f) => f.reference === table) }))
    .filter((entry) => entry.champs.length > 0);
}

/** How many records of each other register point to one of the given records. */
export function referencesTo(
  target: ModuleDefinition,
  deleted: readonly Row[],
  tables: Readonly<Record<string, readonly Row[]>>,
): { module: ModuleDefinition; nombre: number }[] {
  const codeField = codeFieldOf(target);
  const names = new Set<string>();
  for (const r of deleted) {
    if (codeField && text(r[codeField.cle]) !== '') names.add(text(r[codeField.cle]));
    // Records written before references held codes hold the name.
    const label = recordDisplayLabel(r);
    if (label !== '' && label !== text(r.id)) names.add(label);
  }
  return referencingFields(target.table)
    .map(({ module, champs }) => ({
      module,
      nombre: (tables[module.table] ?? []).filter((r) =>
        champs.some((f) => names.has(text(r[f.cle]))),
      ).length,
    }))
    .filter((entry) => entry.nombre > 0);
}

/** A copy of a record whose reference fields hold names (lists, documents, search). */
export function withReferenceNames<T extends Row>(
  module: ModuleDefinition,
  record: T,
  book: ReferenceBook,
  form: 'nom' | 'libelle' = 'nom',
): T {
  let copy: Record<string, unknown> | null = null;
  for (const f of module.champs) {
    if (f.type !== 'reference' || !choiceOf(book, f, record[f.cle])) continue;
    copy ??= { ...record };
    copy[f.cle] =
      form === 'nom'
        ? referenceName(book, f, record[f.cle])
        : referenceLabel(book, f, record[f.cle]);
  }
  return (copy ?? record) as T;
}
