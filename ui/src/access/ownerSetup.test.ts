import { describe, expect, it } from 'vitest';
import { memoryStorage } from '../platform/storage';
import {
  emptySetupForm,
  ownerSetupError,
  pinTypingMessage,
  ownerSetupSettings,
  readSetupDraft,
  SETUP_DRAFT_KEY,
  writeSetupDraft,
} from './ownerSetup';
import { pinDigits } from './pinInput';

describe('readSetupDraft', () => {
  const read = (raw?: string) =>
    readSetupDraft(memoryStorage(raw === undefined ? {} : { [SETUP_DRAFT_KEY]: raw }));

  it.each([undefined, '', '{', 'null', '42', '"texte"'])(
    'ignores a missing or unreadable draft: %s',
    (raw) => {
      expect(read(raw)).toEqual(emptySetupForm);
    },
  );

  it('takes each key only when it has the right type', () => {
    const form = read(
      JSON.stringify({
        etape: 2,
        identifiant: 'Pasteur',
        nomOrganisme: 7,
        paysCode: 'SN',
        villeSignature: null,
        pin: '123456',
      }),
    );
    expect(form).toEqual({ ...emptySetupForm, etape: 2, identifiant: 'Pasteur', paysCode: 'SN' });
    expect(form).not.toHaveProperty('pin');
  });

  it.each([['2'], [3], [0]])('ignores the step %o', (etape) => {
    expect(read(JSON.stringify({ etape })).etape).toBe(1);
  });

  it('gives back what was written, without any PIN', () => {
    const storage = memoryStorage();
    const form = {
      ...emptySetupForm,
      etape: 2 as const,
      nomOrganisme: 'Église Béthel',
      signataireNom: 'A. Mabiala',
    };
    writeSetupDraft(storage, { ...form, pin: '123456' } as typeof form);
    expect(storage.get(SETUP_DRAFT_KEY)).not.toContain('123456');
    expect(readSetupDraft(storage)).toEqual(form);
  });
});

describe('ownerSetupError', () => {
  const SIX = 'Le code PIN doit comporter exactement 6 chiffres.';
  it.each([
    ['', '123456', '123456', 'identifiant', "L'identifiant Propriétaire est obligatoire."],
    ['   ', '', '', 'identifiant', "L'identifiant Propriétaire est obligatoire."],
    ['pasteur', '', '', 'pin', SIX],
    ['pasteur', '12345', '12345', 'pin', SIX],
    ['pasteur', '12ab34567', '12ab34567', 'pin', SIX],
    ['pasteur', '1234567', '1234567', 'pin', SIX],
    [
      'pasteur',
      '012345',
      '012354',
      'confirmation',
      'Les deux codes PIN ne correspondent pas : saisissez le même code deux fois.',
    ],
  ])('%o / %o / %o → %s', (identifiant, pin, confirmation, champ, message) => {
    expect(ownerSetupError(identifiant, pin, confirmation)).toEqual({ champ, message });
  });

  it('accepts an identifier and the same six digits twice, zeros first included', () => {
    expect(ownerSetupError('pasteur', '012345', '012345')).toBeNull();
  });
});

describe('pinTypingMessage', () => {
  it.each([
    ['', null],
    ['1234', null],
    ['123456', null],
    ['12ab', 'Le code PIN ne contient que des chiffres : retirez les lettres et les signes.'],
    ['12 34', 'Le code PIN ne contient que des chiffres : retirez les lettres et les signes.'],
    ['1234567', 'Le code PIN comporte 6 chiffres, pas plus.'],
  ])('%j → %j', (pin, message) => expect(pinTypingMessage(pin)).toBe(message));
});

describe('pinDigits', () => {
  it.each([
    ['12a3b4', '1234'],
    ['1234567', '123456'],
    ['００1', '1'],
    ['001234', '001234'],
  ])('%s → %s', (typed, kept) => expect(pinDigits(typed)).toBe(kept));
});

describe('ownerSetupSettings', () => {
  it('fills empty fields with their fallbacks and takes currency from the country', () => {
    const s = ownerSetupSettings({
      ...emptySetupForm,
      paysCode: 'CD',
      villeSignature: ' ',
      signataireFonction: '',
    });
    expect(s).toEqual({
      nomOrganisme: 'Mon Entreprise',
      niveaux: [],
      paysCode: 'CD',
      devise: 'CDF',
      mentionsDroite: 'République démocratique du Congo\nDevise : CDF (CDF)',
      villeSignature: 'Brazzaville',
      signataireTitre: '',
      signataireNom: '',
      signataireFonction: 'Le Responsable',
      afficherLogo: false,
      apposerSignature: false,
      apposerCachet: false,
    });
  });

  it('trims typed values and resolves an unknown country to the Congo', () => {
    const s = ownerSetupSettings({
      ...emptySetupForm,
      nomOrganisme: '  Église Béthel ',
      paysCode: 'XX',
      signataireNom: ' Jean ',
    });
    expect(s).toMatchObject({
      nomOrganisme: 'Église Béthel',
      paysCode: 'CG',
      devise: 'FCFA',
      signataireNom: 'Jean',
    });
    expect(s.signataireFonction).toBe('Le Pasteur');
  });
});
