import type { ComponentChildren } from 'preact';
import type { ModuleDefinition, StoredRecord } from '../modules/types';
import { formatFieldValue } from '../engine/amounts';
import { referenceLabel, type ReferenceBook } from './references';
import { isLongValue, recordDatesLine, sheetLines } from './sheetLayout';
import { StatusBadge } from './StatusBadge';

interface Props {
  module: ModuleDefinition;
  record: StoredRecord;
  currency: string;
  /** The records that reference fields point to: the sheet shows "Nom (code)". */
  book: ReferenceBook;
  canWrite: boolean;
  canDelete: boolean;
  onEdit: () => void;
  onDelete: () => void;
  onWhatsApp: () => void;
  /** The recap goes to the record's own number (a member with a telephone). */
  recipientKnown: boolean;
  documentActions?: ComponentChildren;
}

/** The sheet of one record: every field as a label and its display value. */
export function RecordSheet({ module, record, currency, book, ...p }: Props) {
  const status = module.champs.find((f) => f.type === 'statut');
  const first = module.colonnes[0];
  const reference =
    first && record[first] != null && String(record[first]) !== ''
      ? String(record[first])
      : String(record.id).slice(0, 8);
  const items = module.champs.map((f) => {
    const text =
      f.type === 'reference'
        ? referenceLabel(book, f, record[f.cle]) || '—'
        : formatFieldValue(f, record[f.cle], currency);
    return { cle: f.cle, long: isLongValue(f.type, text), field: f, text };
  });
  const byKey = new Map(items.map((i) => [i.cle, i]));
  const statusValue = status ? String(record[status.cle] ?? '') : '';
  return (
    <section class="orvane-carte orvane-fiche">
      <h2>
        Fiche {module.objetCentral} — <span class="orvane-code">{reference}</span>
      </h2>
      <p class="orvane-version">{recordDatesLine(record)}</p>
      {statusValue && <StatusBadge status={statusValue} />}
      <dl class="orvane-fiche-valeurs">
        {sheetLines(items).map((line) => (
          <div class="orvane-fiche-ligne" key={line.map((i) => i.cle).join('+')}>
            {line.map(({ cle }) => {
              const item = byKey.get(cle)!;
              return (
                <div class={`orvane-fiche-item${line.length === 1 ? ' pleine' : ''}`} key={cle}>
                  <dt>{item.field.libelle}</dt>
                  <dd>
                    {item.field.type === 'statut' && item.text !== '—' ? (
                      <StatusBadge status={item.text} />
                    ) : (
                      item.text
                    )}
                  </dd>
                </div>
              );
            })}
          </div>
        ))}
      </dl>
      <div class="orvane-boutons">
        {p.canDelete && (
          <button type="button" class="orvane-bouton orvane-danger" onClick={p.onDelete}>
            Supprimer
          </button>
        )}
        {p.canWrite && (
          <button type="button" class="orvane-bouton" onClick={p.onEdit}>
            Modifier
          </button>
        )}
        <button
          type="button"
          class="orvane-bouton"
          title={
            p.recipientKnown
              ? 'Envoyer le récapitulatif à ce membre'
              : 'Choisir la conversation dans WhatsApp'
          }
          onClick={p.onWhatsApp}
        >
          WhatsApp
        </button>
        {p.documentActions}
      </div>
    </section>
  );
}
