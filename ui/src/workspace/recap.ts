import { formatFieldValue, isAmountField } from '../engine/amounts';
import { collapseBlanks, trimConnectors } from '../engine/layout/text';
import type { ModuleDefinition } from '../modules/types';

/** A label for the recap: no parenthesised part, single blanks, no trailing connector. */
export function recapLabel(key: string, libelle: string): string {
  if (/kilometr|(^|_)km(_|$)/i.test(key)) return 'Kilométrage';
  return trimConnectors(collapseBlanks(libelle.replace(/\([^)]*\)/g, ' ')).trim());
}

const filled = (v: unknown) => v !== null && v !== undefined && String(v).trim() !== '';

/**
 * The WhatsApp recap of one record: a bold title line, then one line per filled field.
 * Private fields (notes, prayers, observations) are left out: a recap leaves the device.
 * Reference fields are expected as their "Nom (code)" text.
 */
export function recapText(
  module: ModuleDefinition,
  record: Readonly<Record<string, unknown>>,
  organisation: string,
  currency: string,
): string {
  const lines = [`*${organisation} — ${module.objetCentral}*`];
  for (const f of module.champs) {
    if (f.prive) continue;
    if (!isAmountField(f.cle, f.type) && !filled(record[f.cle])) continue;
    lines.push(
      `- ${recapLabel(f.cle, f.libelle)} : ${formatFieldValue(f, record[f.cle], currency)}`,
    );
  }
  return lines.join('\n');
}

const TELEPHONE = /telephone|tel|whatsapp/;

/**
 * Who a recap goes to: the record's own telephone number when its register has one (a
 * member), in international form; otherwise nobody, and the person picks the chat. A number
 * written without "+" or "00" takes the country's calling code ("06 512 34 56" in Congo
 * becomes 242065123456).
 */
export function recapRecipient(
  module: ModuleDefinition,
  record: Readonly<Record<string, unknown>>,
  callingCode: string,
): string | undefined {
  const field = module.champs.find((f) => f.type === 'texte' && TELEPHONE.test(f.cle));
  const raw = field ? String(record[field.cle] ?? '').trim() : '';
  let digits = raw.replace(/\D/g, '');
  if (raw.startsWith('00')) digits = digits.slice(2);
  else if (!raw.startsWith('+')) digits = callingCode.replace(/\D/g, '') + digits;
  // Too short to be a telephone number: nobody rather than a wrong chat.
  return raw !== '' && digits.length >= 8 ? digits : undefined;
}
