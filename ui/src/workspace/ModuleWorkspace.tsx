import { useCallback, useEffect, useLayoutEffect, useMemo, useRef, useState } from 'preact/hooks';
import { openWhatsAppLink } from '../documents/share';
import type { DocumentType } from '../documents/types';
import { formatAmount } from '../engine/amounts';
import type { CsvImportPreview } from '../engine/csvImport';
import { currencyLabel } from '../engine/layout/currency';
import { countText } from '../engine/plural';
import { guillemets } from '../engine/typography';
import { catalogue, moduleById, moduleByTable } from '../modules/catalogue';
import { codeFieldOf, newRecordDefaults, withComputedFields } from '../modules/defaults';
import type { FieldDefinition, ModuleDefinition, StoredRecord } from '../modules/types';
import { loadOnce } from '../platform/loadOnce';
import { localStore } from '../platform/storage';
import { countryByCode } from '../shell/countries';
import { lazyComponent } from '../shell/lazyComponent';
import { loadFailureAdvice, pageFileSource } from '../shell/lazyMessages';
import type { ShellContext } from '../shell/shellContext';
import { deletedMessage, deletionLabel, recordName, referenceWarning } from './deletion';
import { DeleteDialog, LeaveFormDialog } from './Dialogs';
import { recordDisplayLabel } from './displayLabel';
import { draftKey, readDraft, startingValues } from './drafts';
import type { WorkspaceView } from './flash';
import {
  checkForm,
  checkQuickCreation,
  errorsAfterChange,
  firstInvalidField,
  unconfirmedFreeText,
} from './formCheck';
import { isNarrowWindow } from './listColumns';
import { ALL_STATUSES, countLineOf, nextSort, samplesLeftOutOf } from './listing';
import { saveListState, savedListState, startingSort } from './listState';
import { listedRecords, listSummary } from './listView';
import { draftToKeep, withCodeToSave } from './proposedCode';
import { QuickCreateDialog } from './QuickCreateDialog';
import { recapRecipient, recapText } from './recap';
import { RecordForm } from './RecordForm';
import { RecordSheet } from './RecordSheet';
import { RecordTable } from './RecordTable';
import {
  isFreeText,
  referenceBook,
  referenceName,
  referencesTo,
  referencingFields,
  resolveReference,
  withReferenceNames,
} from './references';
import { RowActionSheet } from './RowActionSheet';
import { toggleAll } from './selection';
import { shortcutFor } from './shortcuts';
import { InfoBar, useFlash } from './useFlash';
import { useWorkspaceDocuments } from './WorkspaceDocuments';
import { WorkspaceTools } from './WorkspaceTools';
import './workspace.css';
import { remoteChannel, storeChannel, type MutationSender, type WriteChannel } from './writes';

/** What the shell may add for training mode and secondary devices. */
export interface WorkspaceExtras {
  formation?: boolean;
  envoyerMutation?: MutationSender;
  tablesInstantane?: Readonly<Record<string, readonly StoredRecord[]>>;
  demanderEntrainement?: (moduleId: string) => void;
}

type Sort = { colonne: string | null; sens: 'asc' | 'desc' };
interface QuickState {
  champCle: string;
  modCible: ModuleDefinition;
  valeurs: Record<string, unknown>;
  erreur: string | null;
}
interface DeleteState {
  ids: string[];
  libelle: string;
  avertissement: string | null;
}
interface ImportState {
  fichier: string;
  apercu: CsvImportPreview;
  busy: boolean;
  statut: string;
}

// The CSV import and its preview are fetched the first time a file is chosen for import.
const csvImportCode = loadOnce(() => import('./csvImportActions'));
const ImportPreviewDialog = lazyComponent(
  () => import('./ImportPreviewDialog').then((m) => m.ImportPreviewDialog),
  { closeWith: (props) => props.onClose },
);

/** The one screen that serves every register from its definition. */
export function ModuleWorkspace({ shell }: { shell: ShellContext & WorkspaceExtras }) {
  const module = moduleById(shell.moduleId) ?? catalogue[0];
  const training = shell.formation === true;
  const perms = shell.permissions;
  const currency = currencyLabel(shell.settings.devise);
  const user = shell.compte.identifiant;
  const remote = shell.secondaire && !training && shell.envoyerMutation !== undefined;

  const channel: WriteChannel | null = useMemo(() => {
    if (remote && shell.envoyerMutation) return remoteChannel(shell.envoyerMutation);
    return shell.store ? storeChannel(shell.store, user, training) : null;
  }, [remote, shell.envoyerMutation, shell.store, user, training]);

  const [records, setRecords] = useState<readonly StoredRecord[]>([]);
  const [references, setReferences] = useState<Record<string, readonly StoredRecord[]>>({});
  const [loading, setLoading] = useState(true);
  const [search, setSearch] = useState('');
  const [filter, setFilter] = useState(ALL_STATUSES);
  const [sort, setSort] = useState<Sort>({ colonne: null, sens: 'desc' });
  const [selected, setSelected] = useState<Set<string>>(new Set());
  const [view, setViewState] = useState<WorkspaceView>('liste');
  const [editing, setEditing] = useState<{ id: string; base: number } | null>(null);
  const [current, setCurrent] = useState<StoredRecord | null>(null);
  const [values, setValuesState] = useState<Record<string, unknown>>({});
  // The values as last typed, for a save asked by a key before the screen has drawn them.
  const latestValues = useRef(values);
  const setValues = (next: Record<string, unknown>) => {
    latestValues.current = next;
    setValuesState(next);
  };
  const [errors, setErrors] = useState<Record<string, string>>({});
  const [focusRequest, setFocusRequest] = useState<{ cle: string; n: number } | null>(null);
  // Texts of reference fields that the person chose to keep although they name no record.
  const [freeKept, setFreeKept] = useState<Record<string, string>>({});
  const [dirty, setDirtyState] = useState(false);
  const flash = useFlash(view);
  const [leaveOpen, setLeaveOpen] = useState(false);
  const [toDelete, setToDelete] = useState<DeleteState | null>(null);
  const [quick, setQuick] = useState<QuickState | null>(null);
  const [importing, setImporting] = useState<ImportState | null>(null);
  const [toolsOpen, setToolsOpen] = useState(false);
  const [rowMenu, setRowMenu] = useState<StoredRecord | null>(null);
  const [narrow, setNarrow] = useState(isNarrowWindow);
  const [alignmentMode, setAlignmentMode] = useState(false);
  const scrollY = useRef(0);
  const searchInput = useRef<HTMLInputElement>(null);
  // The row whose sheet was open: its button takes the focus again back on the list.
  const focusRow = useRef<string | null>(null);
  // The automatic codes proposed when the form and the quick creation opened.
  const proposedCode = useRef<unknown>(undefined);
  const quickProposedCode = useRef<unknown>(undefined);
  const codeField = codeFieldOf(module);

  const setView = (v: WorkspaceView) => {
    setViewState(v);
    flash.keepFor(v);
    shell.setSubView(v);
  };
  const setDirty = (d: boolean) => {
    setDirtyState(d);
    shell.setFormDirty(d);
  };
  const sayError = (text: string) => flash.say(text, { genre: 'erreur' });

  // On a phone the registers come from the main device's snapshot. A reading started before
  // the latest snapshot was drawn (right after a save) still takes that latest one, so that it
  // never lays an older list over a newer one.
  const snapshotTables = useRef(shell.tablesInstantane);
  snapshotTables.current = shell.tablesInstantane;
  const readTable = useCallback(
    async (table: string): Promise<readonly StoredRecord[]> => {
      const tables = snapshotTables.current;
      if (remote && tables) {
        return (tables[table] ?? []).filter((r) => r.est_formation !== true);
      }
      if (!shell.store) return [];
      try {
        return await shell.store.readList(table, training);
      } catch {
        return [];
      }
    },
    [remote, shell.tablesInstantane, shell.store, training],
  );

  const reload = useCallback(async () => {
    const own = await readTable(module.table);
    const refs: Record<string, readonly StoredRecord[]> = {};
    for (const f of module.champs) {
      if (f.reference && !(f.reference in refs)) refs[f.reference] = await readTable(f.reference);
    }
    setRecords(own);
    setReferences(refs);
    setLoading(false);
    setCurrent((c) => (c ? (own.find((r) => r.id === c.id) ?? c) : c));
  }, [readTable, module]);

  // Opening the screen, or a change of module or mode: everything starts afresh. This and the
  // loading below run before the screen is first painted, so that a register already in memory
  // paints its list in the first frame, with no frame of the loading line before it.
  useLayoutEffect(() => {
    const saved = savedListState(module.id);
    setSearch(saved?.recherche ?? '');
    setFilter(saved?.filtreStatut ?? ALL_STATUSES);
    setSort(startingSort(module));
    scrollY.current = saved?.scrollY ?? 0;
    setSelected(new Set());
    setViewState('liste');
    shell.setSubView('liste');
    setEditing(null);
    setCurrent(null);
    setErrors({});
    setDirtyState(false);
    shell.setFormDirty(false);
    flash.clear();
    setLeaveOpen(false);
    setToDelete(null);
    setQuick(null);
    setImporting(null);
    setToolsOpen(false);
    setRowMenu(null);
    setLoading(true);
  }, [module.id, training]);

  // Loads on opening, and again whenever the source of the records changes.
  useLayoutEffect(() => {
    void reload();
  }, [reload]);

  useEffect(() => {
    const onResize = () => setNarrow(isNarrowWindow());
    window.addEventListener('resize', onResize);
    return () => window.removeEventListener('resize', onResize);
  }, []);

  const book = useMemo(() => referenceBook(module, references), [module, references]);
  // Searching finds a record by the names behind its member codes.
  const referenceText = useCallback(
    (r: Readonly<Record<string, unknown>>) =>
      module.champs
        .filter((f) => f.type === 'reference')
        .map((f) => referenceName(book, f, r[f.cle]))
        .join(' '),
    [module, book],
  );

  const persistList = (patch: Partial<{ search: string; filter: string; sort: Sort }> = {}) => {
    const s = patch.sort ?? sort;
    saveListState(module.id, {
      recherche: patch.search ?? search,
      filtreStatut: patch.filter ?? filter,
      triColonne: s.colonne,
      triSens: s.sens,
      scrollY: scrollY.current,
    });
  };
  const rememberScroll = () => {
    scrollY.current = window.scrollY;
    persistList();
  };
  const restoreScroll = () => requestAnimationFrame(() => window.scrollTo(0, scrollY.current));

  const listed = useMemo(
    () => listedRecords(records, module, search, filter, sort, referenceText),
    [records, module, search, filter, sort, referenceText],
  );
  const statusField = module.champs.find((f) => f.type === 'statut');

  // Back on the list after a sheet: the focus returns to the row that opened it.
  useEffect(() => {
    if (view !== 'liste' || !focusRow.current) return;
    const id = focusRow.current;
    focusRow.current = null;
    requestAnimationFrame(() =>
      document
        .querySelector<HTMLElement>(`tr[data-id="${CSS.escape(id)}"] [data-ouvrir-ligne]`)
        ?.focus(),
    );
  }, [view, listed]);

  // --- Form ---------------------------------------------------------------------------
  const openNew = () => {
    if (!perms.peutEcrire) {
      sayError("Rôle Lecteur : la création d'enregistrements n'est pas autorisée.");
      return;
    }
    rememberScroll();
    const draft = readDraft(localStore, draftKey(module.id, training));
    const defaults = newRecordDefaults(module, records);
    proposedCode.current = codeField ? defaults[codeField.cle] : undefined;
    setValues(withComputedFields(module, startingValues(defaults, draft)));
    setEditing(null);
    setErrors({});
    setFocusRequest(null);
    setFreeKept({});
    setDirty(false);
    setView('formulaire');
  };

  const openEdit = (r: StoredRecord) => {
    if (!perms.peutEcrire) {
      sayError("Rôle Lecteur : la modification n'est pas autorisée.");
      return;
    }
    rememberScroll();
    const v: Record<string, unknown> = { id: r.id };
    const kept: Record<string, string> = {};
    for (const f of module.champs) {
      v[f.cle] = r[f.cle] ?? '';
      if (f.type !== 'reference' || !f.reference) continue;
      // A record written when references held names: the name of one member becomes its
      // code; any other text was accepted then and stays a free text.
      const list = book[f.reference];
      if (!list || !isFreeText(list, v[f.cle])) continue;
      const found = resolveReference(list, String(v[f.cle]));
      if (found.statut === 'fiche') v[f.cle] = found.choix.code;
      else kept[f.cle] = String(v[f.cle]).trim();
    }
    setValues(v);
    setFreeKept(kept);
    setEditing({ id: r.id, base: r.version_enregistrement ?? 1 });
    setErrors({});
    // A refused field of an earlier form would otherwise take the focus as this one opens.
    setFocusRequest(null);
    setDirty(false);
    setView('formulaire');
  };

  const openSheet = (r: StoredRecord) => {
    rememberScroll();
    setCurrent(r);
    setView('fiche');
  };

  /** The reference fields holding a text that names no record and was not kept on purpose. */
  const pendingFreeTexts = (vals: Record<string, unknown>) => {
    const found: Record<string, string> = {};
    for (const f of module.champs) {
      if (f.type !== 'reference' || !f.reference) continue;
      const text = String(vals[f.cle] ?? '').trim();
      if (isFreeText(book[f.reference], text) && freeKept[f.cle] !== text) {
        found[f.cle] = unconfirmedFreeText(text, referenceObject(f));
      }
    }
    return found;
  };

  const changeValue = (cle: string, value: unknown) => {
    const next = withComputedFields(module, { ...latestValues.current, [cle]: value });
    setValues(next);
    setDirty(true);
    setErrors((e) => errorsAfterChange(module, e, next, cle, pendingFreeTexts(next)));
    if (!editing) {
      const kept = draftToKeep(module, next, proposedCode.current);
      localStore.set(draftKey(module.id, training), JSON.stringify(kept));
    }
  };

  const backToList = () => {
    setDirty(false);
    setEditing(null);
    setLeaveOpen(false);
    setView('liste');
    restoreScroll();
  };

  const saveForm = async (): Promise<boolean> => {
    if (!perms.peutEcrire) {
      sayError('Rôle Lecteur : enregistrement refusé (lecture seule).');
      return false;
    }
    const full = withComputedFields(module, latestValues.current);
    const found = checkForm(module, full, pendingFreeTexts(full));
    const first = firstInvalidField(module, found);
    if (first) {
      setErrors(found);
      setLeaveOpen(false);
      setFocusRequest((r) => ({ cle: first, n: (r?.n ?? 0) + 1 }));
      return false;
    }
    setErrors({});
    if (!channel) {
      sayError('Enregistrement non appliqué.');
      return false;
    }
    const data: Record<string, unknown> = editing
      ? { ...full, est_exemple: false }
      : { ...withCodeToSave(module, full, proposedCode.current, !remote), est_exemple: false };
    if (editing) data.id = editing.id;
    else delete data.id;
    const result = await channel.save(module.table, data, editing?.base);
    if (!result.ok) {
      sayError(result.message || 'Enregistrement non appliqué.');
      setLeaveOpen(false);
      if (result.conflit) backToList();
      return false;
    }
    if (!editing) localStore.remove(draftKey(module.id, training));
    // After an update the person is back on the record's sheet; after a creation, on the list.
    const target: WorkspaceView = editing ? 'fiche' : 'liste';
    flash.say(
      result.message ??
        (editing ? 'Modifications enregistrées.' : 'Enregistrement créé avec succès.'),
      { vue: target },
    );
    setCurrent(result.record);
    await reload();
    void shell.recount();
    setDirty(false);
    setEditing(null);
    setLeaveOpen(false);
    setView(target);
    if (target === 'liste') restoreScroll();
    else window.scrollTo(0, 0);
    return true;
  };

  /** Leaves the form or the sheet, through the leave dialog when the form holds changes. */
  const leave = (forced = false) => {
    if (view === 'formulaire' && dirty && !forced) {
      setLeaveOpen(true);
      return;
    }
    if (view === 'fiche' && current) focusRow.current = current.id;
    backToList();
  };

  // --- Quick creation -------------------------------------------------------------------
  const openQuick = (cle: string, name?: string) => {
    const field = module.champs.find((f) => f.cle === cle);
    const target = field?.reference ? moduleByTable(field.reference) : undefined;
    if (!target) return;
    const valeurs = newRecordDefaults(target, references[target.table] ?? []);
    const targetCode = codeFieldOf(target);
    quickProposedCode.current = targetCode ? valeurs[targetCode.cle] : undefined;
    const nameField = target.champs.find((f) => f.cle === 'nom_complet' || f.cle === 'designation');
    if (name && nameField) valeurs[nameField.cle] = name;
    setQuick({ champCle: cle, modCible: target, valeurs, erreur: null });
  };

  const createQuick = async () => {
    if (!quick) return;
    if (!perms.peutEcrire) {
      setQuick({ ...quick, erreur: 'Rôle Lecteur : création refusée.' });
      return;
    }
    const target = quick.modCible;
    const full = withComputedFields(target, quick.valeurs);
    const problem = checkQuickCreation(target, full);
    if (problem) {
      setQuick({ ...quick, erreur: problem });
      return;
    }
    const toSave = withCodeToSave(target, full, quickProposedCode.current, !remote);
    const result = channel
      ? await channel.save(target.table, { ...toSave, est_exemple: false })
      : ({ ok: false, message: '' } as const);
    if (!result.ok) {
      setQuick({ ...quick, erreur: result.message || 'Création rapide refusée.' });
      return;
    }
    await reload();
    const targetCode = codeFieldOf(target);
    const code = targetCode ? String(result.record[targetCode.cle] ?? '') : '';
    // The field holds the new record's code, and shows "Nom (code)".
    changeValue(quick.champCle, code || recordDisplayLabel(result.record));
    setQuick(null);
    void shell.recount();
    flash.say(
      result.message ??
        `${target.objetCentral} ${guillemets(recordDisplayLabel(result.record))} créé et sélectionné.`,
    );
  };

  // --- Deletion --------------------------------------------------------------------------
  const askDelete = async (
    chosen: readonly StoredRecord[],
    ids: string[] = chosen.map((r) => r.id),
  ) => {
    if (!perms.peutSupprimer) {
      sayError("Votre rôle ne permet pas la suppression d'enregistrements.");
      return;
    }
    // Other registers that point to these records: read them to warn with the count.
    const tables: Record<string, readonly StoredRecord[]> = {};
    for (const { module: other } of referencingFields(module.table)) {
      tables[other.table] = await readTable(other.table);
    }
    const found = referencesTo(module, chosen, tables);
    setToDelete({
      ids,
      libelle: deletionLabel(module, chosen),
      avertissement: referenceWarning(found, chosen.length),
    });
  };

  const confirmDelete = async () => {
    if (!toDelete || !channel) return;
    const { ids } = toDelete;
    const result = await channel.remove(module.table, ids);
    setToDelete(null);
    if (!result.ok) {
      sayError(result.message ?? 'Suppression impossible.');
      await reload();
      return;
    }
    setSelected((s) => new Set([...s].filter((id) => !ids.includes(id))));
    const fromSheet = current !== null && ids.includes(current.id) && view === 'fiche';
    flash.say(deletedMessage(ids.length), { vue: 'liste' });
    if (fromSheet) backToList();
    await reload();
    void shell.recount();
  };

  // --- CSV import --------------------------------------------------------------------------
  /** The import's code; null, and said, when it cannot be fetched. */
  const importCode = async () => {
    try {
      return await csvImportCode.start();
    } catch {
      sayError(`Import CSV impossible. ${loadFailureAdvice(pageFileSource())}`);
      return null;
    }
  };

  const previewImport = async (file: File) => {
    if (!perms.peutEcrire) {
      sayError('Rôle Lecteur : import CSV refusé.');
      return;
    }
    const code = await importCode();
    if (!code) return;
    // A member named in the file becomes the member's code, as in the form.
    const reading = await code.previewCsvFile(module, file, (field, cell) => {
      const list = field.reference ? book[field.reference] : undefined;
      const found = list ? resolveReference(list, cell) : null;
      return found?.statut === 'fiche' ? found.choix.code : cell;
    });
    if (!reading.ok) {
      sayError(reading.message);
      return;
    }
    setImporting({ fichier: file.name, apercu: reading.apercu, busy: false, statut: '' });
  };

  const runImport = async () => {
    const code = csvImportCode.loaded();
    if (!importing || !channel || importing.busy || !code) return;
    setImporting({ ...importing, busy: true });
    const { crees, echecs } = await code.importAccepted(importing.apercu.acceptees, (record) =>
      channel.save(module.table, { ...record, est_exemple: false }),
    );
    setImporting(null);
    await reload();
    void shell.recount();
    const ids = crees.map((r) => r.id);
    const failed =
      echecs > 0
        ? ` ${countText(echecs, 'ligne', 'lignes')} non enregistrée${echecs > 1 ? 's' : ''}.`
        : '';
    flash.say(`${code.csvImportMessage(crees.length)}${failed}`, {
      genre: echecs > 0 ? 'erreur' : 'succes',
      action:
        ids.length > 0
          ? { libelle: "Annuler l'import", lancer: () => void undoImport(ids) }
          : undefined,
    });
  };

  /** Removes exactly the records an import created, in one journalled action. */
  const undoImport = async (ids: readonly string[]) => {
    if (!channel) return;
    const result = await channel.remove(module.table, ids, 'annulation-import');
    await reload();
    void shell.recount();
    if (!result.ok) {
      sayError(result.message ?? "Annulation de l'import impossible.");
      return;
    }
    setSelected((s) => new Set([...s].filter((id) => !ids.includes(id))));
    flash.say(
      `Import annulé : ${countText(ids.length, 'enregistrement retiré', 'enregistrements retirés')}.`,
    );
  };

  const saveRefused = async () => {
    const code = csvImportCode.loaded();
    if (!importing || !code) return;
    const saved = await code.saveRefusedLines(module, importing.apercu);
    setImporting({ ...importing, statut: saved.message });
  };

  // --- Recap -------------------------------------------------------------------------------
  const recipientOf = (r: StoredRecord) =>
    recapRecipient(module, r, countryByCode(shell.settings.paysCode).indicatif);

  /** Sends a record's recap: to the member's own number, else to the chat the person picks. */
  const sendRecap = async (r: StoredRecord) => {
    const shown = withReferenceNames(module, r, book, 'libelle');
    const text = recapText(module, shown, shell.settings.nomOrganisme, currency);
    const recipient = recipientOf(r);
    const answer = await openWhatsAppLink(text, recipient, 'sans-destinataire');
    if (answer.ouvert === 'hote') {
      flash.say('WhatsApp ouvert avec le récapitulatif de la fiche.');
    } else if (answer.erreurHote) {
      sayError(`WhatsApp n'a pas pu s'ouvrir : ${answer.erreurHote}`);
    } else {
      flash.say('Lien WhatsApp transmis au navigateur avec le récapitulatif de la fiche.');
    }
  };

  // --- Documents ----------------------------------------------------------------------
  const forDocument = useCallback(
    (type: DocumentType, list: readonly StoredRecord[]) =>
      list.map((r) => withReferenceNames(module, r, book, type === 'fiche' ? 'libelle' : 'nom')),
    [module, book],
  );
  const docs = useWorkspaceDocuments({
    module,
    settings: shell.settings,
    listed,
    selected: listed.filter((r) => selected.has(r.id)),
    phone: shell.phone,
    alignmentMode,
    onAlignmentMode: () => {
      setAlignmentMode(!alignmentMode);
      setToolsOpen(false);
    },
    setMessage: (m) => flash.say(m),
    onRecap: sendRecap,
    forDocument,
  });
  const documents = docs.buttons;

  // --- Back action and keys ------------------------------------------------------------
  useEffect(() => {
    const onBack = (e: Event) => {
      if (rowMenu) setRowMenu(null);
      else if (leaveOpen) setLeaveOpen(false);
      else if (toolsOpen) setToolsOpen(false);
      else if (toDelete) setToDelete(null);
      else if (quick) setQuick(null);
      else if (importing) setImporting(null);
      else if (docs.previewOpen) docs.closePreview();
      else if (view !== 'liste') leave();
      else return;
      e.preventDefault();
    };
    window.addEventListener('orvane-back-module', onBack);
    return () => window.removeEventListener('orvane-back-module', onBack);
  });

  const dialogOpen =
    rowMenu !== null ||
    leaveOpen ||
    toolsOpen ||
    toDelete !== null ||
    quick !== null ||
    importing !== null ||
    docs.previewOpen;
  // Registered as the view is drawn, so that a key pressed at once never meets the previous view.
  useLayoutEffect(() => {
    const onKey = (e: KeyboardEvent) => {
      if (e.defaultPrevented) return;
      const action = shortcutFor(e, view, dialogOpen);
      if (!action) return;
      e.preventDefault();
      switch (action) {
        case 'rechercher':
          searchInput.current?.focus();
          searchInput.current?.select();
          break;
        case 'nouveau':
          if (perms.peutEcrire) openNew();
          break;
        case 'enregistrer':
          void saveForm();
          break;
        case 'imprimer':
          if (current) docs.printSheet(current);
          break;
        case 'fermer-fiche':
          leave();
          break;
      }
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  });

  const referenceObject = (f: FieldDefinition) =>
    (f.reference && moduleByTable(f.reference)?.objetCentral) || '';
  const referenceProps = (f: FieldDefinition) => {
    const list = f.reference ? book[f.reference] : undefined;
    if (f.type !== 'reference' || !list) return undefined;
    const text = String(values[f.cle] ?? '').trim();
    return {
      list,
      objet: referenceObject(f),
      libreAccepte: freeKept[f.cle] === text,
      canCreate: perms.peutEcrire,
      onKeepFreeText: (kept: string) => {
        setFreeKept((k) => ({ ...k, [f.cle]: kept }));
        setErrors((e) => {
          const next = { ...e };
          delete next[f.cle];
          return next;
        });
      },
      onCreate: (name: string) => openQuick(f.cle, name),
    };
  };

  const infoBar = <InfoBar flash={flash.shown} onClose={flash.clear} />;

  const dialogs = (
    <>
      {docs.viewer}
      {leaveOpen && (
        <LeaveFormDialog
          onStay={() => setLeaveOpen(false)}
          onAbandon={() => leave(true)}
          onSave={() => void saveForm()}
        />
      )}
      {toDelete && (
        <DeleteDialog
          label={toDelete.libelle}
          warning={toDelete.avertissement}
          onCancel={() => setToDelete(null)}
          onConfirm={() => void confirmDelete()}
        />
      )}
      {quick && (
        <QuickCreateDialog
          module={quick.modCible}
          values={quick.valeurs}
          error={quick.erreur}
          currency={currency}
          onChange={(cle, v) =>
            setQuick({
              ...quick,
              valeurs: withComputedFields(quick.modCible, { ...quick.valeurs, [cle]: v }),
            })
          }
          onCreate={() => void createQuick()}
          onClose={() => setQuick(null)}
        />
      )}
      {importing && (
        <ImportPreviewDialog
          moduleName={module.nom}
          fileName={importing.fichier}
          apercu={importing.apercu}
          busy={importing.busy}
          status={importing.statut}
          onImport={() => void runImport()}
          onSaveRefused={() => void saveRefused()}
          onClose={() => setImporting(null)}
        />
      )}
      {rowMenu && (
        <RowActionSheet
          label={recordName(module, rowMenu)}
          canWrite={perms.peutEcrire}
          canDelete={perms.peutSupprimer}
          onClose={() => setRowMenu(null)}
          onOpen={() => {
            setRowMenu(null);
            openSheet(rowMenu);
          }}
          onEdit={() => {
            setRowMenu(null);
            openEdit(rowMenu);
          }}
          onDelete={() => {
            setRowMenu(null);
            void askDelete([rowMenu]);
          }}
          documentActions={documents.forRecord?.(rowMenu, () => setRowMenu(null))}
        />
      )}
    </>
  );

  const contextBar = (title: string, close: string) => (
    <div class="orvane-barre-contexte">
      <button type="button" class="orvane-bouton-texte" onClick={() => leave()}>
        Retour
      </button>
      <strong>{title}</strong>
      <button type="button" class="orvane-bouton-texte" onClick={() => leave()}>
        {close}
      </button>
    </div>
  );

  if (view === 'formulaire') {
    return (
      <div class="orvane-espace-module">
        {contextBar(`${editing ? 'Modifier' : 'Nouveau'} · ${module.objetCentral}`, 'Annuler')}
        {infoBar}
        <RecordForm
          module={module}
          values={values}
          errors={errors}
          editing={editing !== null}
          currency={currency}
          reference={referenceProps}
          focusRequest={focusRequest}
          canWrite={perms.peutEcrire}
          canPractise={!editing && !training && shell.demanderEntrainement !== undefined}
          onPractise={() => shell.demanderEntrainement?.(module.id)}
          onChange={changeValue}
          onSave={() => void saveForm()}
          onCancel={() => leave()}
          onQuickCreate={(cle) => openQuick(cle)}
        />
        {dialogs}
      </div>
    );
  }

  if (view === 'fiche' && current) {
    return (
      <div class="orvane-espace-module">
        {contextBar(`Fiche · ${module.objetCentral}`, 'Fermer')}
        {infoBar}
        <RecordSheet
          module={module}
          record={current}
          currency={currency}
          book={book}
          canWrite={perms.peutEcrire}
          canDelete={perms.peutSupprimer}
          onEdit={() => openEdit(current)}
          onDelete={() => void askDelete([current])}
          onWhatsApp={() => void sendRecap(current)}
          recipientKnown={recipientOf(current) !== undefined}
          documentActions={documents.forRecord?.(current)}
        />
        {dialogs}
      </div>
    );
  }

  const summary = listSummary(listed, module);
  const selectedCount = selected.size;
  return (
    <div class="orvane-espace-module">
      <header class="orvane-tete-module">
        <div>
          <h2>{module.nom}</h2>
          <p class="orvane-compte">
            {countLineOf(listed.length, summary.exemples, perms.peutEcrire)}
          </p>
        </div>
        <WorkspaceTools
          open={toolsOpen}
          phone={shell.phone}
          canWrite={perms.peutEcrire}
          module={module}
          listed={listed}
          onToggle={() => setToolsOpen(!toolsOpen)}
          onClose={() => setToolsOpen(false)}
          onMessage={(m, genre) => flash.say(m, { genre })}
          onImportFile={(file) => void previewImport(file)}
          documents={documents}
        />
      </header>
      {infoBar}
      <section class="orvane-chiffres-cles" aria-label="Chiffres clés">
        {samplesLeftOutOf(listed.length, summary.exemples) && (
          <p class="orvane-chiffres-portee">Chiffres clés hors exemples</p>
        )}
        {module.indicateurs.map((ind, i) => {
          const value = summary.chiffres[i];
          return (
            <div class="orvane-chiffre-cle" key={ind.libelle}>
              <span class="orvane-chiffre-libelle">{ind.libelle}</span>
              <strong>{ind.estMontant ? formatAmount(value, currency) : String(value)}</strong>
            </div>
          );
        })}
      </section>
      <div class="orvane-recherche-barre">
        <input
          type="search"
          ref={searchInput}
          placeholder="Rechercher…"
          title="Rechercher (Ctrl+F)"
          aria-label={`Rechercher dans ${module.nom}`}
          value={search}
          onInput={(e) => {
            const v = e.currentTarget.value;
            setSearch(v);
            persistList({ search: v });
          }}
        />
        {statusField?.options && statusField.options.length > 0 && (
          <select
            aria-label="Filtrer par statut"
            value={filter}
            onChange={(e) => {
              const v = e.currentTarget.value;
              setFilter(v);
              persistList({ filter: v });
            }}
          >
            <option value={ALL_STATUSES}>Tous</option>
            {statusField.options.map((o) => (
              <option key={o} value={o}>
                {o}
              </option>
            ))}
          </select>
        )}
        {perms.peutEcrire && (
          <button
            type="button"
            class="orvane-bouton orvane-principal orvane-ajouter"
            aria-label={`Ajouter ${module.objetCentral}`}
            title="Nouvel enregistrement (Ctrl+N ou Alt+N)"
            onClick={openNew}
          >
            +
          </button>
        )}
      </div>
      {selectedCount > 0 && (
        <div class="orvane-boutons orvane-selection">
          {perms.peutSupprimer && (
            <button
              type="button"
              class="orvane-bouton orvane-danger"
              onClick={() =>
                void askDelete(
                  records.filter((r) => selected.has(r.id)),
                  [...selected],
                )
              }
            >
              Supprimer ({selectedCount})
            </button>
          )}
          {documents.forSelection}
        </div>
      )}
      {loading ? (
        <p class="orvane-chargement-liste">Chargement des données locales...</p>
      ) : listed.length === 0 ? (
        <div class="orvane-vide">
          {records.length === 0 ? (
            <>
              <p>Aucun élément enregistré dans {module.nom}.</p>
              {perms.peutEcrire && (
                <button type="button" class="orvane-bouton orvane-principal" onClick={openNew}>
                  Créer le premier élément
                </button>
              )}
            </>
          ) : (
            <>
              <p>Aucun résultat ne correspond à votre recherche ou à vos filtres.</p>
              <button
                type="button"
                class="orvane-bouton"
                onClick={() => {
                  setSearch('');
                  setFilter(ALL_STATUSES);
                  persistList({ search: '', filter: ALL_STATUSES });
                }}
              >
                Effacer les filtres
              </button>
            </>
          )}
        </div>
      ) : (
        <RecordTable
          module={module}
          records={listed}
          currency={currency}
          book={book}
          narrow={narrow && !alignmentMode}
          alignmentMode={alignmentMode}
          sort={sort}
          selected={selected}
          canWrite={perms.peutEcrire}
          nameOf={(r) => recordName(module, r)}
          onSort={(c) => {
            const next = nextSort(sort, c);
            setSort(next);
            persistList({ sort: next });
          }}
          onToggle={(id) =>
            setSelected((s) => {
              const n = new Set(s);
              if (n.has(id)) n.delete(id);
              else n.add(id);
              return n;
            })
          }
          onToggleAll={() =>
            setSelected((s) =>
              toggleAll(
                s,
                listed.map((r) => r.id),
              ),
            )
          }
          onOpen={openSheet}
          onEdit={openEdit}
          onRowMenu={setRowMenu}
        />
      )}
      {dialogs}
    </div>
  );
}
