import { BLANK_RUN, PARENTHESISED_CURRENCY } from './currency';
import { capitalise, trimConnectors } from './text';

/** Short labels chosen by hand, by field key. */
const SHORT_LABEL_BY_KEY: Readonly<Record<string, string>> = {
  date_versement: 'Date versement',
};

// In the patterns below "[ée]" accepts an accented or a plain e and "['’]" either apostrophe.
const NOT_LETTER_BEFORE = String.raw`(?<![\p{L}\p{N}_])`;
const NOT_LETTER_AFTER = String.raw`(?![\p{L}\p{N}_])`;

function rule(pattern: string, replacement: string): [RegExp, string] {
  return [new RegExp(pattern, 'giu'), replacement];
}

function wordRule(stem: string): [RegExp, string] {
  return rule(`${NOT_LETTER_BEFORE}${stem}(?:e|s|es)?${NOT_LETTER_AFTER}`, '');
}

/** Rewrite rules applied in order, each to every occurrence, case ignored. */
const REWRITE_RULES: readonly [RegExp, string][] = [
  rule(`${BLANK_RUN}${PARENTHESISED_CURRENCY}`, ''),
  rule(String.raw`${BLANK_RUN}\([^)]{9,}\)`, ''),
  rule(String.raw`Moyenne indicative / jour ouvr[ée]`, 'Moyenne / jour ouvré'),
  rule(
    String.raw`\([^)]*(?:si |modifiable|anti-doublon|aucune faute|facultatif|obligatoire|auto|calcul|exemple|ex\.|non une)[^)]*\)`,
    '',
  ),
  rule(`Num[ée]ro d['’]`, 'N° '),
  rule('Num[ée]ro de la ', 'N° '),
  rule('Num[ée]ro du ', 'N° '),
  rule('Num[ée]ro de ', 'N° '),
  rule('Num[ée]ro ', 'N° '),
  rule(`Date d['’]expiration (?:de l['’]|de la |du )?`, 'Fin '),
  rule('Date de mise en ', 'Date '),
  rule('Date pr[ée]vue de ', 'Date '),
  rule('Montant total ', 'Total '),
  rule('Montant restant à ', 'Reste à '),
  rule('Quantit[ée] totale ', 'Qté '),
  rule('Quantit[ée] ', 'Qté '),
  rule('Nombre total de ', 'Nb '),
  rule('Nombre de ', 'Nb '),
  rule(`R[ée]f[ée]rence (?:du |de la |d['’])?`, 'Réf. '),
  rule('actuellement ', ''),
  wordRule('concern[ée]'),
  wordRule('constat[ée]'),
  wordRule('enregistr[ée]'),
  rule(String.raw`\s{2,}`, ' '),
];

/** The base rewritten into a short label, before the currency is added. */
function rewrite(base: string): string {
  let text = base;
  for (const [pattern, replacement] of REWRITE_RULES) text = text.replace(pattern, replacement);
  text = trimConnectors(capitalise(text));
  if (text.length > 30 && text.includes(',')) {
    const head = trimConnectors(text.slice(0, text.indexOf(',')));
    if (head.length >= 10) text = head;
  }
  if (text.length > 32 && text.includes(' et ')) {
    const head = trimConnectors(text.slice(0, text.indexOf(' et ')));
    if (head.length >= 12) text = head;
  }
  return text === '' ? trimConnectors(base) : text;
}

/** The short label of a field: the hand-chosen one for its key, else the rewritten base. */
export function shortLabel(key: string, base: string): string {
  return Object.hasOwn(SHORT_LABEL_BY_KEY, key) ? SHORT_LABEL_BY_KEY[key] : rewrite(base);
}
