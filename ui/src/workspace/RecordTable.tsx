import type { ComponentChildren } from 'preact';
import { useEffect, useRef, useState } from 'preact/hooks';
import type { ModuleDefinition, StoredRecord } from '../modules/types';
import { formatAmount, formatFieldValue, isAmountField } from '../engine/amounts';
import { HEADER_ROW, resolveCellAlignment } from '../documents/cellAlignment';
import { readTablePrefs, setColumnAlignment } from '../documents/tableAlignmentPrefs';
import {
  columnTotal,
  narrowAlignment,
  phoneColumns,
  totalsHeading,
  wideColumns,
} from './listColumns';
import { referenceName, type ReferenceBook } from './references';
import { allSelected } from './selection';
import { shortHeading } from './shortLabels';
import { StatusBadge } from './StatusBadge';

interface Props {
  module: ModuleDefinition;
  records: readonly StoredRecord[];
  currency: string;
  /** The records that reference fields point to: lists show their names. */
  book: ReferenceBook;
  narrow: boolean;
  alignmentMode: boolean;
  sort: { colonne: string | null; sens: 'asc' | 'desc' };
  selected: ReadonlySet<string>;
  canWrite: boolean;
  onSort: (colonne: string) => void;
  onToggle: (id: string) => void;
  onToggleAll: () => void;
  onOpen: (r: StoredRecord) => void;
  onEdit: (r: StoredRecord) => void;
  onRowMenu: (r: StoredRecord) => void;
  /** How a record is named to a person (check boxes, action buttons). */
  nameOf: (r: StoredRecord) => string;
}

function Cell({
  module,
  record,
  cle,
  currency,
  book,
  first,
  narrow,
}: {
  module: ModuleDefinition;
  record: StoredRecord;
  cle: string;
  currency: string;
  book: ReferenceBook;
  first: boolean;
  narrow: boolean;
}) {
  const field = module.champs.find((f) => f.cle === cle);
  const value = record[cle];
  let content: ComponentChildren;
  if (field?.type === 'statut') {
    content = value ? <StatusBadge status={String(value)} short={narrow} /> : null;
  } else if (field?.type === 'reference') {
    content = referenceName(book, field, value);
  } else if (field) {
    const text = formatFieldValue(field, value, currency);
    content = text === '—' ? '' : text;
  } else {
    content = value == null ? '' : String(value);
  }
  const sample =
    first && record.est_exemple === true ? (
      narrow ? (
        <span class="orvane-tag-exemple" title="Exemple pré-rempli">
          EX
        </span>
      ) : (
        <span class="orvane-badge-exemple">EXEMPLE</span>
      )
    ) : null;
  return (
    <>
      {sample}
      {first ? <span class="orvane-code">{content}</span> : content}
    </>
  );
}

const NEXT_ALIGN = { left: 'center', center: 'right', right: 'left' } as const;

/** Rows drawn at first, and added each time the end of the drawn rows comes into view. */
export const ROWS_PER_STEP = 50;

/** No row of a list is lower than this: its buttons are at least 40 px high. */
const LOWEST_ROW_PX = 36;

/**
 * The rows drawn in the very first frame of a list: as many as the window can show at most,
 * so that the list appears at once; the rest of the first step follows right after.
 */
export function firstFrameRows(windowHeight = window.innerHeight): number {
  return Math.min(ROWS_PER_STEP, Math.max(12, Math.ceil(windowHeight / LOWEST_ROW_PX)));
}

/**
 * Grows the number of drawn rows: to a full step once the first frame is painted, then by a
 * step when a marker after the last one becomes visible.
 */
function useGrowingLimit(records: readonly unknown[]) {
  const [limit, setLimit] = useState(() => firstFrameRows());
  const marker = useRef<HTMLTableRowElement>(null);
  useEffect(() => setLimit(ROWS_PER_STEP), [records]);
  useEffect(() => {
    const el = marker.current;
    if (!el || typeof IntersectionObserver === 'undefined') return;
    const observer = new IntersectionObserver(
      (entries) => {
        if (entries.some((e) => e.isIntersecting)) setLimit((l) => l + ROWS_PER_STEP);
      },
      { rootMargin: '600px' },
    );
    observer.observe(el);
    return () => observer.disconnect();
  }, [limit, records]);
  return { limit, marker };
}

/**
 * The list of records: a wide table, or three columns on narrow screens. Long lists are drawn
 * fifty rows at a time as the person scrolls, so that a register of thousands of records
 * opens and filters at once; selection and totals always cover every listed record.
 */
export function RecordTable(p: Props) {
  const { module, records, narrow } = p;
  const { limit, marker } = useGrowingLimit(records);
  const [prefs, setPrefs] = useState(() => readTablePrefs(module.id));
  const alignOf = (rowId: string, cle: string) =>
    narrow
      ? narrowAlignment(byKey.get(cle))
      : resolveCellAlignment(prefs, rowId, cle, byKey.get(cle)?.type ?? 'texte').h;
  const pressHeading = (c: string) => {
    if (!p.alignmentMode) return p.onSort(c);
    const h = alignOf(HEADER_ROW, c);
    setPrefs(setColumnAlignment(module.id, c, { h: NEXT_ALIGN[h] }));
  };
  const drawn = records.length > limit ? records.slice(0, limit) : records;
  const columns = narrow ? phoneColumns(module) : wideColumns(module);
  const byKey = new Map(module.champs.map((f) => [f.cle, f]));
  const ids = records.map((r) => r.id);
  const mark = (cle: string) => {
    if (p.sort.colonne !== cle) return '';
    if (narrow) return p.sort.sens === 'asc' ? ' ▲' : ' ▼';
    return p.sort.sens === 'asc' ? ' [A-Z]' : ' [Z-A]';
  };
  const amountColumns = columns.filter((c) => {
    const f = byKey.get(c);
    return f !== undefined && isAmountField(f.cle, f.type);
  });
  const amountFields = amountColumns.flatMap((c) => byKey.get(c) ?? []);
  return (
    <div class="orvane-liste-cadre">
      <table class={`orvane-table-liste${narrow ? ' etroite' : ''}`}>
        <thead>
          <tr>
            <th class="orvane-colonne-case">
              <label class="orvane-case">
                <input
                  type="checkbox"
                  aria-label="Tout sélectionner"
                  checked={allSelected(p.selected, ids)}
                  onChange={p.onToggleAll}
                />
              </label>
            </th>
            {columns.map((c) => {
              const f = byKey.get(c);
              const label = f ? (narrow ? shortHeading(f) : f.libelle) : c;
              return (
                <th
                  key={c}
                  scope="col"
                  title={
                    p.alignmentMode
                      ? 'Cliquer pour aligner cette colonne'
                      : 'Cliquer pour trier (double-clic pour aligner)'
                  }
                  style={{ textAlign: alignOf(HEADER_ROW, c) }}
                >
                  <button
                    type="button"
                    class="orvane-entete-tri"
                    onClick={() => pressHeading(c)}
                    onDblClick={() =>
                      !p.alignmentMode &&
                      setPrefs(
                        setColumnAlignment(module.id, c, { h: NEXT_ALIGN[alignOf(HEADER_ROW, c)] }),
                      )
                    }
                  >
                    {label}
                    {mark(c)}
                  </button>
                </th>
              );
            })}
            <th scope="col">{narrow ? '⋮' : 'Actions'}</th>
          </tr>
        </thead>
        <tbody>
          {drawn.map((r) => (
            <tr key={r.id} data-id={r.id}>
              <td class="orvane-colonne-case">
                <label class="orvane-case">
                  <input
                    type="checkbox"
                    aria-label={`Sélectionner ${p.nameOf(r)}`}
                    checked={p.selected.has(r.id)}
                    onChange={() => p.onToggle(r.id)}
                  />
                </label>
              </td>
              {columns.map((c, i) => (
                <td
                  key={c}
                  style={{ textAlign: alignOf(r.id, c) }}
                  class={amountColumns.includes(c) ? 'orvane-montant' : undefined}
                  onClick={narrow ? () => p.onOpen(r) : undefined}
                >
                  <Cell
                    module={module}
                    record={r}
                    cle={c}
                    currency={p.currency}
                    book={p.book}
                    first={i === 0}
                    narrow={narrow}
                  />
                </td>
              ))}
              <td class="orvane-actions-ligne">
                {narrow ? (
                  <button
                    type="button"
                    class="orvane-bouton-actions"
                    aria-label={`Actions — ${p.nameOf(r)}`}
                    data-ouvrir-ligne
                    onClick={() => p.onRowMenu(r)}
                  >
                    ⋮
                  </button>
                ) : (
                  <>
                    <button
                      type="button"
                      class="orvane-bouton-texte"
                      data-ouvrir-ligne
                      onClick={() => p.onOpen(r)}
                    >
                      Ouvrir
                    </button>
                    {p.canWrite && (
                      <button
                        type="button"
                        class="orvane-bouton-texte"
                        aria-label="Modifier"
                        onClick={() => p.onEdit(r)}
                      >
                        ✎
                      </button>
                    )}
                  </>
                )}
              </td>
            </tr>
          ))}
          {drawn.length < records.length && (
            <tr ref={marker} class="orvane-suite-liste" aria-hidden="true">
              <td colSpan={columns.length + 2}>…</td>
            </tr>
          )}
        </tbody>
        {narrow && amountFields.length > 0 && (
          <tfoot>
            <tr>
              <td />
              {columns.map((c, i) => {
                const f = byKey.get(c);
                const amount = f !== undefined && amountColumns.includes(c);
                return (
                  <td key={c} class={amount ? 'orvane-montant' : undefined}>
                    {i === 0
                      ? totalsHeading(amountFields, records.length)
                      : amount
                        ? formatAmount(columnTotal(f, records), p.currency)
                        : ''}
                  </td>
                );
              })}
              <td />
            </tr>
          </tfoot>
        )}
      </table>
    </div>
  );
}
