import { describe, expect, it } from 'vitest';
import { moduleById } from '../modules/catalogue';
import {
  isFreeText,
  matchingChoices,
  referenceBook,
  referenceLabel,
  referenceList,
  referenceName,
  referencesTo,
  resolveReference,
  withReferenceNames,
} from './references';

const members = moduleById('module1')!;
const gifts = moduleById('module3')!;
const donor = gifts.champs.find((f) => f.cle === 'code_fidele')!;
const people = [
  { id: 'a', code_fidele: 'FID-2026-0001', nom_complet: 'Sœur Ruth Mpassi' },
  { id: 'b', code_fidele: 'FID-2026-0002', nom_complet: 'Frère Paul Mbou' },
  { id: 'c', code_fidele: 'FID-2026-0003', nom_complet: 'Frère Paul Mbou' },
  { id: 'd', code_fidele: 'FID-2026-0004', nom_complet: '' },
  { id: 'e', code_fidele: '', nom_complet: 'Sans code' },
];
const list = referenceList(members, people);

describe('member references', () => {
  it('offers every member with a code, by name, as "Nom (code)"', () => {
    expect(list.choix.map((c) => c.libelle)).toEqual([
      'FID-2026-0004',
      'Frère Paul Mbou (FID-2026-0002)',
      'Frère Paul Mbou (FID-2026-0003)',
      'Sœur Ruth Mpassi (FID-2026-0001)',
    ]);
  });

  it.each([
    ['', { statut: 'vide' }],
    ['  fid-2026-0001 ', { statut: 'fiche', code: 'FID-2026-0001' }],
    ['Sœur Ruth Mpassi (FID-2026-0001)', { statut: 'fiche', code: 'FID-2026-0001' }],
    ['soeur ruth mpassi', { statut: 'fiche', code: 'FID-2026-0001' }],
    // Two members bear the name: the typed name stays a free text until one is picked.
    ['Frère Paul Mbou', { statut: 'libre', texte: 'Frère Paul Mbou' }],
    ['Mbou', { statut: 'libre', texte: 'Mbou' }],
  ])('resolves %j', (typed, expected) => {
    const found = resolveReference(list, typed);
    expect(found.statut === 'fiche' ? { statut: 'fiche', code: found.choix.code } : found).toEqual(
      expected,
    );
  });

  it('suggests names or codes containing the typed text, ligatures folded', () => {
    expect(matchingChoices(list, 'soeur').map((c) => c.code)).toEqual(['FID-2026-0001']);
    expect(matchingChoices(list, 'mbou').map((c) => c.code)).toEqual([
      'FID-2026-0002',
      'FID-2026-0003',
    ]);
    expect(matchingChoices(list, '0004').map((c) => c.code)).toEqual(['FID-2026-0004']);
    expect(matchingChoices(list, '', 2)).toHaveLength(2);
  });

  it('shows names in lists and "Nom (code)" in forms; other texts as stored', () => {
    const book = referenceBook(gifts, { fideles_eglise: people });
    expect(referenceName(book, donor, 'FID-2026-0001')).toBe('Sœur Ruth Mpassi');
    expect(referenceLabel(book, donor, 'FID-2026-0001')).toBe('Sœur Ruth Mpassi (FID-2026-0001)');
    expect(referenceName(book, donor, 'Mbou')).toBe('Mbou');
    expect(isFreeText(book.fideles_eglise, 'Mbou')).toBe(true);
    expect(isFreeText(book.fideles_eglise, 'FID-2026-0002')).toBe(false);
    expect(isFreeText(book.fideles_eglise, '  ')).toBe(false);
    const gift = { id: 'g', code_fidele: 'FID-2026-0001', montant_verse: 5000 };
    expect(withReferenceNames(gifts, gift, book)).toEqual({
      ...gift,
      code_fidele: 'Sœur Ruth Mpassi',
    });
    expect(withReferenceNames(gifts, { id: 'h', code_fidele: 'Mbou' }, book).code_fidele).toBe(
      'Mbou',
    );
  });

  it('counts the records of other registers that point to deleted members, by code or old name', () => {
    const found = referencesTo(members, [people[0]], {
      cultes_eglise: [],
      cultes_evenements: [{ id: '1', code_fidele: 'FID-2026-0001' }],
      dimes_offrandes: [
        { id: '2', code_fidele: 'FID-2026-0001' },
        { id: '3', code_fidele: 'Sœur Ruth Mpassi' },
        { id: '4', code_fidele: 'FID-2026-0002' },
      ],
    });
    expect(found.map((f) => [f.module.id, f.nombre])).toEqual([
      ['module2', 1],
      ['module3', 2],
    ]);
  });
});
