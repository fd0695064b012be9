import { describe, expect, it } from 'vitest';
import { moduleById } from '../modules/catalogue';
import { draftToKeep, withCodeToSave } from './proposedCode';

const module3 = moduleById('module3')!;
const proposed = 'REC-2026-0008';

describe('the code of a new record', () => {
  it.each([
    ['untouched, main device', proposed, true, ''],
    ['untouched, secondary device', proposed, false, proposed],
    ['typed by the user, main device', 'REC-ANCIEN-12', true, 'REC-ANCIEN-12'],
  ])('%s', (_, typed, numberedByStore, sent) => {
    const values = { reference_recu: typed, montant_verse: 5000 };
    expect(withCodeToSave(module3, values, proposed, numberedByStore)).toEqual({
      reference_recu: sent,
      montant_verse: 5000,
    });
  });

  it('leaves an untouched proposal out of the draft, and keeps a typed code', () => {
    expect(draftToKeep(module3, { reference_recu: proposed, statut: 'Partiel' }, proposed)).toEqual(
      { statut: 'Partiel' },
    );
    expect(draftToKeep(module3, { reference_recu: 'REC-X', statut: 'Partiel' }, proposed)).toEqual({
      reference_recu: 'REC-X',
      statut: 'Partiel',
    });
  });
});
