type Row = Readonly<Record<string, unknown>>;

const LABEL_KEYS = [
  'numero_evenement',
  'numero_contrat',
  'reference_versement',
  'reference_dossier',
  'immatriculation',
  'nom_complet',
  'designation',
  'libelle',
  'numero_dossier',
  'code_client',
  'code_produit',
  'reference_article',
  'numero',
  'id',
];

const filled = (v: unknown) => v !== null && v !== undefined && String(v).trim() !== '';

/** The text that names a record in references, dialogs and action sheets. */
export function recordDisplayLabel(record: Row): string {
  for (const key of LABEL_KEYS) {
    if (filled(record[key])) return String(record[key]).trim();
  }
  for (const [key, value] of Object.entries(record)) {
    if (/^(numero|reference|code)/.test(key) && filled(value)) return String(value).trim();
  }
  return String(record.id ?? '');
}
