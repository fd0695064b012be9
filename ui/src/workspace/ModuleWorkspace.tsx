import { useCallback, useEffect, useMemo, useRef, useState } from 'preact/hooks';
import { openWhatsAppLink } from '../documents/share';
import { catalogue, moduleById, moduleByTable } from '../modules/catalogue';
import { codeFieldOf, newRecordDefaults, withComputedFields } from '../modules/defaults';
import type { ModuleDefinition, StoredRecord } from '../modules/types';
import { localStore } from '../platform/storage';
import type { ShellContext } from '../shell/shellContext';
import { formatAmount } from '../engine/amounts';
import { currencyLabel } from '../engine/layout/currency';
import { DeleteDialog, LeaveFormDialog } from './Dialogs';
import { recordDisplayLabel } from './displayLabel';
import { draftKey, readDraft, startingValues } from './drafts';
import { draftToKeep, withCodeToSave } from './proposedCode';
import { checkForm, checkQuickCreation } from './formCheck';
import {
  ALL_STATUSES,
  countLine,
  filterRecords,
  indicatorBasis,
  nextSort,
  sortRecords,
} from './listing';
import { saveListState, savedListState } from './listState';
import { QuickCreateDialog } from './QuickCreateDialog';
import { recapText } from './recap';
import { RecordForm } from './RecordForm';
import { RecordSheet } from './RecordSheet';
import { RecordTable } from './RecordTable';
import { RowActionSheet } from './RowActionSheet';
import { toggleAll } from './selection';
import { useWorkspaceDocuments } from './WorkspaceDocuments';
import { WorkspaceTools } from './WorkspaceTools';
import './workspace.css';
import { remoteChannel, storeChannel, type MutationSender, type WriteChannel } from './writes';
import { guillemets } from '../engine/typography';

/** What the shell may add for training mode and secondary devices. */
export interface WorkspaceExtras {
  formation?: boolean;
  envoyerMutation?: MutationSender;
  tablesInstantane?: Readonly<Record<string, readonly StoredRecord[]>>;
  demanderEntrainement?: (moduleId: string) => void;
}

type View = 'liste' | 'formulaire' | 'fiche';
type Sort = { colonne: string | null; sens: 'asc' | 'desc' };
interface QuickState {
  champCle: string;
  modCible: ModuleDefinition;
  valeurs: Record<string, unknown>;
  erreur: string | null;
}

const NARROW_WIDTH = 640;
const isNarrow = () => typeof window !== 'undefined' && window.innerWidth < NARROW_WIDTH;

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

  const [records, setRecords] = useState<StoredRecord[]>([]);
  const [references, setReferences] = useState<Record<string, StoredRecord[]>>({});
  const [loading, setLoading] = useState(true);
  const [search, setSearch] = useState('');
  const [filter, setFilter] = useState(ALL_STATUSES);
  const [sort, setSort] = useState<Sort>({ colonne: null, sens: 'desc' });
  const [selected, setSelected] = useState<Set<string>>(new Set());
  const [view, setViewState] = useState<View>('liste');
  const [editing, setEditing] = useState<{ id: string; base: number } | null>(null);
  const [current, setCurrent] = useState<StoredRecord | null>(null);
  const [values, setValues] = useState<Record<string, unknown>>({});
  const [errors, setErrors] = useState<Record<string, string>>({});
  const [dirty, setDirtyState] = useState(false);
  const [message, setMessage] = useState('');
  const [leaveOpen, setLeaveOpen] = useState(false);
  const [toDelete, setToDelete] = useState<{ ids: string[]; libelle: string } | null>(null);
  const [quick, setQuick] = useState<QuickState | null>(null);
  const [toolsOpen, setToolsOpen] = useState(false);
  const [rowMenu, setRowMenu] = useState<StoredRecord | null>(null);
  const [narrow, setNarrow] = useState(isNarrow);
  const [alignmentMode, setAlignmentMode] = useState(false);
  const scrollY = useRef(0);
  // The automatic codes proposed when the form and the quick creation opened.
  const proposedCode = useRef<unknown>(undefined);
  const quickProposedCode = useRef<unknown>(undefined);
  const codeField = codeFieldOf(module);

  const setView = (v: View) => {
    setViewState(v);
    shell.setSubView(v);
  };
  const setDirty = (d: boolean) => {
    setDirtyState(d);
    shell.setFormDirty(d);
  };

  const readTable = useCallback(
    async (table: string): Promise<StoredRecord[]> => {
      if (remote && shell.tablesInstantane) {
        return (shell.tablesInstantane[table] ?? []).filter((r) => r.est_formation !== true);
      }
      if (!shell.store) return [];
      try {
        return await shell.store.readRecords(table, training);
      } catch {
        return [];
      }
    },
    [remote, shell.tablesInstantane, shell.store, training],
  );

  const reload = useCallback(async () => {
    const own = await readTable(module.table);
    const refs: Record<string, StoredRecord[]> = {};
    for (const f of module.champs) {
      if (f.reference && !(f.reference in refs)) refs[f.reference] = await readTable(f.reference);
    }
    setRecords(own);
    setReferences(refs);
    setLoading(false);
    setCurrent((c) => (c ? (own.find((r) => r.id === c.id) ?? c) : c));
  }, [readTable, module]);

  // Opening the screen, or a change of module or mode: everything starts afresh.
  useEffect(() => {
    const saved = savedListState(module.id);
    setSearch(saved?.recherche ?? '');
    setFilter(saved?.filtreStatut ?? ALL_STATUSES);
    setSort({
      colonne: saved?.triColonne ?? module.triDefaut.colonne,
      sens: saved?.triSens ?? module.triDefaut.sens ?? 'desc',
    });
    scrollY.current = saved?.scrollY ?? 0;
    setSelected(new Set());
    setViewState('liste');
    shell.setSubView('liste');
    setEditing(null);
    setCurrent(null);
    setErrors({});
    setDirtyState(false);
    shell.setFormDirty(false);
    setMessage('');
    setLeaveOpen(false);
    setToDelete(null);
    setQuick(null);
    setToolsOpen(false);
    setRowMenu(null);
    setLoading(true);
  }, [module.id, training]);

  // Loads on opening, and again whenever the source of the records changes.
  useEffect(() => {
    void reload();
  }, [reload]);

  useEffect(() => {
    const onResize = () => setNarrow(isNarrow());
    window.addEventListener('resize', onResize);
    return () => window.removeEventListener('resize', onResize);
  }, []);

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
    () =>
      sortRecords(filterRecords(records, module, search, filter), module, sort.colonne, sort.sens),
    [records, module, search, filter, sort],
  );
  const statusField = module.champs.find((f) => f.type === 'statut');

  // --- Form ---------------------------------------------------------------------------
  const openNew = () => {
    if (!perms.peutEcrire) {
      setMessage("Rôle Lecteur : la création d'enregistrements n'est pas autorisée.");
      return;
    }
    rememberScroll();
    const draft = readDraft(localStore, draftKey(module.id, training));
    const defaults = newRecordDefaults(module, records);
    proposedCode.current = codeField ? defaults[codeField.cle] : undefined;
    setValues(withComputedFields(module, startingValues(defaults, draft)));
    setEditing(null);
    setErrors({});
    setDirty(false);
    setView('formulaire');
  };

  const openEdit = (r: StoredRecord) => {
    if (!perms.peutEcrire) {
      setMessage("Rôle Lecteur : la modification n'est pas autorisée.");
      return;
    }
    rememberScroll();
    const v: Record<string, unknown> = { id: r.id };
    for (const f of module.champs) v[f.cle] = r[f.cle] ?? '';
    setValues(v);
    setEditing({ id: r.id, base: r.version_enregistrement ?? 1 });
    setErrors({});
    setDirty(false);
    setView('formulaire');
  };

  const openSheet = (r: StoredRecord) => {
    rememberScroll();
    setCurrent(r);
    setView('fiche');
  };

  const changeValue = (cle: string, value: unknown) => {
    const next = withComputedFields(module, { ...values, [cle]: value });
    setValues(next);
    setDirty(true);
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
      setMessage('Rôle Lecteur : enregistrement refusé (lecture seule).');
      return false;
    }
    const full = withComputedFields(module, values);
    const found = checkForm(module, full);
    if (Object.keys(found).length > 0) {
      setErrors(found);
      setLeaveOpen(false);
      return false;
    }
    setErrors({});
    if (!channel) {
      setMessage('Enregistrement non appliqué.');
      return false;
    }
    const data: Record<string, unknown> = editing
      ? { ...full, est_exemple: false }
      : { ...withCodeToSave(module, full, proposedCode.current, !remote), est_exemple: false };
    if (editing) data.id = editing.id;
    else delete data.id;
    const result = await channel.save(module.table, data, editing?.base);
    if (!result.ok) {
      setMessage(result.message || 'Enregistrement non appliqué.');
      setLeaveOpen(false);
      if (result.conflit) backToList();
      return false;
    }
    if (!editing) localStore.remove(draftKey(module.id, training));
    setMessage(
      result.message ??
        (editing ? 'Modifications enregistrées.' : 'Enregistrement créé avec succès.'),
    );
    setCurrent(result.record);
    await reload();
    void shell.recount();
    backToList();
    return true;
  };

  /** Leaves the form or the sheet, through the leave dialog when the form holds changes. */
  const leave = (forced = false) => {
    if (view === 'formulaire' && dirty && !forced) {
      setLeaveOpen(true);
      return;
    }
    backToList();
  };

  // --- Quick creation -------------------------------------------------------------------
  const openQuick = (cle: string) => {
    const field = module.champs.find((f) => f.cle === cle);
    const target = field?.reference ? moduleByTable(field.reference) : undefined;
    if (!target) return;
    const valeurs = newRecordDefaults(target, references[target.table] ?? []);
    const targetCode = codeFieldOf(target);
    quickProposedCode.current = targetCode ? valeurs[targetCode.cle] : undefined;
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
    const label = recordDisplayLabel(result.record);
    changeValue(quick.champCle, label);
    setQuick(null);
    void shell.recount();
    setMessage(
      result.message ?? `${target.objetCentral} ${guillemets(label)} créé et sélectionné.`,
    );
  };

  // --- Deletion --------------------------------------------------------------------------
  const askDelete = (ids: string[], libelle: string) => {
    if (!perms.peutSupprimer) {
      setMessage("Votre rôle ne permet pas la suppression d'enregistrements.");
      return;
    }
    setToDelete({ ids, libelle });
  };

  const confirmDelete = async () => {
    if (!toDelete || !channel) return;
    const { ids } = toDelete;
    const result = await channel.remove(module.table, ids);
    setToDelete(null);
    if (!result.ok) {
      setMessage(result.message ?? 'Suppression impossible.');
      await reload();
      return;
    }
    setSelected((s) => new Set([...s].filter((id) => !ids.includes(id))));
    if (current && ids.includes(current.id) && view === 'fiche') backToList();
    await reload();
    void shell.recount();
    setMessage(`${ids.length} élément(s) supprimé(s) définitivement.`);
  };

  // --- Recap -------------------------------------------------------------------------------
  const sendRecap = async (r: StoredRecord) => {
    const text = recapText(module, r, shell.settings.nomOrganisme, currency);
    await openWhatsAppLink(text);
    setMessage('WhatsApp ouvert avec le récapitulatif de la fiche.');
  };

  // --- Back action -------------------------------------------------------------------------
  useEffect(() => {
    const onBack = (e: Event) => {
      if (rowMenu) setRowMenu(null);
      else if (leaveOpen) setLeaveOpen(false);
      else if (toolsOpen) setToolsOpen(false);
      else if (toDelete) setToDelete(null);
      else if (quick) setQuick(null);
      else if (docs.previewOpen) docs.closePreview();
      else if (view !== 'liste') leave();
      else return;
      e.preventDefault();
    };
    window.addEventListener('orvane-back-module', onBack);
    return () => window.removeEventListener('orvane-back-module', onBack);
  });

  const suggestions = (table: string) => (references[table] ?? []).map(recordDisplayLabel);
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
    setMessage,
    onRecap: sendRecap,
  });
  const documents = docs.buttons;

  const infoBar = message && (
    <div class="orvane-info" role="status">
      <span>{message}</span>
      <button type="button" class="orvane-bouton-texte" onClick={() => setMessage('')}>
        Fermer
      </button>
    </div>
  );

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
      {rowMenu && (
        <RowActionSheet
          label={recordDisplayLabel(rowMenu)}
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
            askDelete([rowMenu.id], recordDisplayLabel(rowMenu));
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
          suggestions={suggestions}
          canWrite={perms.peutEcrire}
          canPractise={!editing && !training && shell.demanderEntrainement !== undefined}
          onPractise={() => shell.demanderEntrainement?.(module.id)}
          onChange={changeValue}
          onSave={() => void saveForm()}
          onCancel={() => leave()}
          onQuickCreate={openQuick}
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
          canWrite={perms.peutEcrire}
          canDelete={perms.peutSupprimer}
          onEdit={() => openEdit(current)}
          onDelete={() => askDelete([current.id], `cette fiche (${module.objetCentral})`)}
          onWhatsApp={() => void sendRecap(current)}
          documentActions={documents.forRecord?.(current)}
        />
        {dialogs}
      </div>
    );
  }

  const figures = indicatorBasis(listed);
  const selectedCount = selected.size;
  return (
    <div class="orvane-espace-module">
      <header class="orvane-tete-module">
        <div>
          <h2>{module.nom}</h2>
          <p class="orvane-compte">{countLine(listed, perms.peutEcrire)}</p>
        </div>
        <WorkspaceTools
          open={toolsOpen}
          phone={shell.phone}
          canWrite={perms.peutEcrire}
          module={module}
          listed={listed}
          channel={channel}
          onToggle={() => setToolsOpen(!toolsOpen)}
          onClose={() => setToolsOpen(false)}
          onMessage={setMessage}
          onImported={async () => {
            await reload();
            void shell.recount();
          }}
          documents={documents}
        />
      </header>
      {infoBar}
      <div class="orvane-chiffres-cles">
        {module.indicateurs.map((ind) => {
          const value = ind.formule(figures);
          return (
            <div class="orvane-chiffre-cle" key={ind.libelle}>
              <span class="orvane-chiffre-libelle">{ind.libelle}</span>
              <strong>{ind.estMontant ? formatAmount(value, currency) : String(value)}</strong>
            </div>
          );
        })}
      </div>
      <div class="orvane-recherche-barre">
        <input
          type="search"
          placeholder="Rechercher…"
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
              onClick={() => askDelete([...selected], `${selectedCount} élément(s) sélectionné(s)`)}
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
          narrow={narrow && !alignmentMode}
          alignmentMode={alignmentMode}
          sort={sort}
          selected={selected}
          canWrite={perms.peutEcrire}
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
