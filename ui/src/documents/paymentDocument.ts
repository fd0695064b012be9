const PAYMENT_WORDS = [
  'contrat',
  'reçu',
  'recu',
  'quittance',
  'facture',
  'vente',
  'versement',
  'caisse',
  'encaissement',
  'paiement',
  'paie',
  'bulletin',
  'cotisation',
  'loyer',
  'acompte',
  'solde',
  'décharge',
  'decharge',
  'indemnit',
  'contribution',
  'honoraire',
  'devis',
  'commande',
  'règlement',
  'reglement',
];

/** Whether a document is about money paid or owed, judged from its wording and table. */
export function isPaymentDocument(text: string, table: string): boolean {
  const haystack = `${text} ${table}`.toLowerCase();
  return PAYMENT_WORDS.some((word) => haystack.includes(word));
}
