import type { ComponentChildren } from 'preact';
import type { ModuleDefinition, StoredRecord } from '../modules/types';
import { formatFieldValue } from '../engine/amounts';
import { isLongValue, sheetLines } from './sheetLayout';
import { StatusBadge } from './StatusBadge';

interface Props {
  module: ModuleDefinition;
  record: StoredRecord;
  currency: string;
  canWrite: boolean;
  canDelete: boolean;
  onEdit: () => void;
  onDelete: () => void;
  onWhatsApp: () => void;
  documentActions?: ComponentChildren;
}

/** The sheet of one record: every field as a label and its display value. */
export function RecordSheet({ module, record, currency, ...p }: Props) {
  const status = module.champs.find((f) => f.type === 'statut');
  const first = module.colonnes[0];
  const reference =
    first && record[first] != null && String(record[first]) !== ''
      ? String(record[first])
      : String(record.id).slice(0, 8);
  const items = module.champs.map((f) => {
    const text = formatFieldValue(f, record[f.cle], currency);
    return { cle: f.cle, long: isLongValue(f.type, text), field: f, text };
  });
  const byKey = new Map(items.map((i) => [i.cle, i]));
  const statusValue = status ? String(record[status.cle] ?? '') : '';
  return (
    <section class="orvane-carte orvane-fiche">
      <h2>
        Fiche {module.objetCentral} — {reference}
      </h2>
      <p class="orvane-version">Version {record.version_enregistrement}</p>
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
        <button type="button" class="orvane-bouton" onClick={p.onWhatsApp}>
          WhatsApp
        </button>
        {p.documentActions}
      </div>
    </section>
  );
}
