import { previewSummary, type CsvImportPreview } from '../engine/csvImport';
import { countText } from '../engine/plural';
import { frenchSpacing, guillemets } from '../engine/typography';
import { Dialog } from './Dialogs';

interface Props {
  moduleName: string;
  fileName: string;
  apercu: CsvImportPreview;
  busy: boolean;
  /** A message of the dialog itself (the refused lines saved, or why not). */
  status: string;
  onImport: () => void;
  onSaveRefused: () => void;
  onClose: () => void;
}

/**
 * What an import would do, before anything is written: the lines read, those ready to be
 * imported, and those refused with their line numbers and reasons. The refused lines can be
 * saved as a CSV to correct; the import runs only when the person confirms it.
 */
export function ImportPreviewDialog(p: Props) {
  const { apercu } = p;
  const ready = apercu.acceptees.length;
  return (
    <Dialog
      title={`Aperçu de l'import CSV — ${p.moduleName}`}
      labelledBy="orvane-apercu-import"
      onClose={p.onClose}
    >
      <div class="orvane-apercu-import">
        <p>
          Fichier {guillemets(p.fileName)}&nbsp;: {previewSummary(apercu)}.
        </p>
        {apercu.colonnesIgnorees.length > 0 && (
          <p class="orvane-indice">
            {frenchSpacing(
              `${countText(apercu.colonnesIgnorees.length, 'colonne ignorée', 'colonnes ignorées')} (aucun champ de ce nom) : ${apercu.colonnesIgnorees.join(', ')}.`,
            )}
          </p>
        )}
        {apercu.refusees.length > 0 && (
          <>
            <h3>
              {countText(
                apercu.refusees.length,
                'ligne refusée, non importée',
                'lignes refusées, non importées',
              )}
            </h3>
            <table class="orvane-table-refus">
              <thead>
                <tr>
                  <th scope="col">Ligne</th>
                  <th scope="col">Motif</th>
                </tr>
              </thead>
              <tbody>
                {apercu.refusees.map((r) => (
                  <tr key={r.ligne}>
                    <td>{r.ligne}</td>
                    <td>
                      {r.raisons.map((reason) => (
                        <span class="orvane-motif" key={reason}>
                          {frenchSpacing(reason)}
                        </span>
                      ))}
                    </td>
                  </tr>
                ))}
              </tbody>
            </table>
          </>
        )}
        {p.status && (
          <p class="orvane-indice" role="status">
            {frenchSpacing(p.status)}
          </p>
        )}
      </div>
      <div class="orvane-boutons">
        <button type="button" class="orvane-bouton" onClick={p.onClose}>
          Annuler
        </button>
        {apercu.refusees.length > 0 && (
          <button type="button" class="orvane-bouton" onClick={p.onSaveRefused}>
            Enregistrer les lignes refusées (CSV)
          </button>
        )}
        <button
          type="button"
          class="orvane-bouton orvane-principal"
          disabled={ready === 0 || p.busy}
          onClick={p.onImport}
        >
          {ready === 0
            ? 'Aucune ligne à importer'
            : `Importer ${countText(ready, 'ligne', 'lignes')}`}
        </button>
      </div>
    </Dialog>
  );
}
