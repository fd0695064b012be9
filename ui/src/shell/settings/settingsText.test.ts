import { describe, expect, it } from 'vitest';
import { readChurchSettings } from '../churchSettings';
import { countryByCode } from '../countries';
import { pressTab, sectionShown } from './settingsSections';
import {
  VISUAL_ROWS,
  backToManuscript,
  countryOptionLabel,
  orientationSaved,
  samplesCreated,
  samplesErased,
  withCountry,
  withImage,
} from './settingsText';

describe('settings tabs', () => {
  it('shows one section, then all again when its tab is pressed twice', () => {
    expect(pressTab('tous', 'visuels')).toBe('visuels');
    expect(pressTab('visuels', 'visuels')).toBe('tous');
    expect(pressTab('visuels', 'orientation')).toBe('orientation');
    expect(sectionShown('tous', 'affichage')).toBe(true);
    expect(sectionShown('identite', 'affichage')).toBe(false);
  });
});

describe('identity working copy', () => {
  it('takes the currency and header mentions of the chosen country over hand-written ones', () => {
    const typed = { ...readChurchSettings(undefined), mentionsDroite: 'Paroisse Saint-Pierre' };
    const next = withCountry(typed, 'CD');
    expect(next).toMatchObject({
      paysCode: 'CD',
      devise: 'CDF',
      mentionsDroite: 'République démocratique du Congo\nDevise : CDF (CDF)',
    });
    expect(typed.paysCode).toBe('CG');
  });

  it('names each country with its prefix and currency', () => {
    expect(countryOptionLabel(countryByCode('SN'))).toBe('Sénégal (+221 — FCFA)');
  });
});

describe('document images', () => {
  it('stores an import with its flag on; handwriting turns the two signing flags off only', () => {
    const start = readChurchSettings({ afficherLogo: false });
    const [logo, signature, stamp] = VISUAL_ROWS;
    let s = withImage(start, logo, 'data:image/png;base64,AAAA');
    s = withImage(s, signature, 'data:image/png;base64,BBBB');
    s = withImage(s, stamp, 'data:image/png;base64,CCCC');
    expect(s).toMatchObject({ afficherLogo: true, apposerSignature: true, apposerCachet: true });
    const manuscript = backToManuscript(s);
    expect(manuscript).toMatchObject({
      afficherLogo: true,
      apposerSignature: false,
      apposerCachet: false,
      signatureDataUrl: 'data:image/png;base64,BBBB',
      cachetDataUrl: 'data:image/png;base64,CCCC',
    });
  });
});

describe('messages', () => {
  it.each([
    [15, '15 exemples créés.', '15 exemples supprimés (vos fiches réelles sont préservées).'],
    [1, '1 exemple créé.', '1 exemple supprimé (vos fiches réelles sont préservées).'],
    [0, '0 exemple créé.', '0 exemple supprimé (vos fiches réelles sont préservées).'],
  ])('counts %i samples in agreement', (n, created, erased) => {
    expect(samplesCreated(n)).toBe(created);
    expect(samplesErased(n)).toBe(erased);
  });

  it('names the orientation chosen', () => {
    expect(orientationSaved('des fiches vierges', 'portrait')).toBe(
      'Orientation des fiches vierges enregistrée\u00A0: Portrait.',
    );
  });
});
