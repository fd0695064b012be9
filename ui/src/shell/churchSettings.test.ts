import { describe, expect, it } from 'vitest';
import { defaultChurchSettings, readChurchSettings } from './churchSettings';
import { countries, countryByCode, countrySettings } from './countries';

describe('readChurchSettings', () => {
  it.each([undefined, null, 'texte', 42, ['a']])('gives the defaults for %s', (stored) => {
    expect(readChurchSettings(stored)).toEqual(defaultChurchSettings);
  });

  it('lays the stored keys over the defaults', () => {
    const s = readChurchSettings({
      nomOrganisme: 'Église de Bacongo',
      devise: 'CDF',
      afficherLogo: true,
    });
    expect(s.nomOrganisme).toBe('Église de Bacongo');
    expect(s.devise).toBe('CDF');
    expect(s.afficherLogo).toBe(true);
    expect(s.villeSignature).toBe('Brazzaville');
    expect(s.signataireFonction).toBe('Le Responsable');
    expect(s.mentionsDroite).toBe('République du Congo\nDevise : FCFA (XAF)');
  });

  it('keeps each stored key only with the right type', () => {
    const s = readChurchSettings({
      nomOrganisme: 12,
      villeSignature: 'Pointe-Noire',
      afficherLogo: 'oui',
      apposerCachet: true,
      niveaux: ['Paroisse de Bacongo', 3, null, 'District sud'],
      signataireNom: { nom: 'x' },
      inconnu: 'gardé ?',
    });
    expect(s.nomOrganisme).toBe('Mon Entreprise');
    expect(s.villeSignature).toBe('Pointe-Noire');
    expect(s.afficherLogo).toBe(false);
    expect(s.apposerCachet).toBe(true);
    expect(s.niveaux).toEqual(['Paroisse de Bacongo', 'District sud']);
    expect(s.signataireNom).toBe('');
    expect(s).not.toHaveProperty('inconnu');
  });

  it.each([
    ['data:image/png;base64,iVBORw0KGgo=', true],
    ['data:image/jpeg;base64,/9j/4AAQ', true],
    ['data:image/webp;base64,UklGRg==', true],
    ['data:image/svg+xml;base64,PHN2Zz4=', false],
    ['data:text/html;base64,PGI+', false],
    ['https://exemple.org/logo.png', false],
    ['data:image/png;base64,<script>', false],
    ['', false],
  ])('keeps the image %s: %s', (url, kept) => {
    const s = readChurchSettings({ logoDataUrl: url, afficherLogo: true });
    expect(s.logoDataUrl).toBe(kept ? url : undefined);
  });

  it('never shares the default list of header lines', () => {
    readChurchSettings(undefined).niveaux.push('Paroisse');
    expect(readChurchSettings(undefined).niveaux).toEqual([]);
  });
});

describe('countries', () => {
  it('has the thirteen countries with Congo third and the DRC last', () => {
    expect(countries).toHaveLength(13);
    expect(countries[2].code).toBe('CG');
    expect(countries[12]).toMatchObject({ code: 'CD', devise: 'CDF', deviseAffichee: 'CDF' });
  });

  it('resolves an unknown code to the Republic of the Congo', () => {
    expect(countryByCode('ZZ').code).toBe('CG');
    expect(countryByCode(undefined).code).toBe('CG');
    expect(countryByCode('SN').nom).toBe('Sénégal');
  });

  it('fills currency and right-hand mentions from the chosen country', () => {
    expect(countrySettings(countryByCode('CD'))).toEqual({
      paysCode: 'CD',
      devise: 'CDF',
      mentionsDroite: 'République démocratique du Congo\nDevise : CDF (CDF)',
    });
    expect(countrySettings(countryByCode('BJ')).mentionsDroite).toBe('Bénin\nDevise : FCFA (XOF)');
  });
});
