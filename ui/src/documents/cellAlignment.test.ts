import { describe, expect, it } from 'vitest';
import { HEADER_ROW, defaultAlignment, resolveCellAlignment } from './cellAlignment';
import { defaultTablePrefs, sanitiseTablePrefs } from './tableAlignmentPrefs';

describe('defaultAlignment', () => {
  it.each([
    ['montant_verse', 'montant', 'right'],
    ['taille_foyer', 'entier', 'right'],
    ['moyenne_note', 'calcule', 'right'],
    ['note_finale', 'calcule', 'right'],
    ['note_pastorale', 'texte', 'left'],
    ['prix_unitaire', 'texte', 'right'],
    ['code_fidele', 'texte', 'center'],
    ['date_culte', 'date', 'center'],
    ['date_culte', 'texte', 'center'],
    ['statut', 'statut', 'center'],
    ['etat_bien', 'select', 'center'],
    [' Reference_bien', 'texte', 'center'],
    ['id_membre', 'texte', 'center'],
    ['idee', 'texte', 'left'],
    ['observations', 'textarea', 'left'],
    ['nom_complet', 'TEXTE', 'left'],
    ['NUMERO', 'texte', 'center'],
  ])('%s (%s) → %s', (key, type, expected) => {
    expect(defaultAlignment(key, type)).toBe(expected);
  });
});

describe('resolveCellAlignment', () => {
  const prefs = sanitiseTablePrefs({
    densiteGlobale: 'confort',
    colonnes: { montant: { v: 'bottom', pad: 'compact' } },
    cellules: { 'r1::montant': { h: 'left' }, '__header__::montant': { h: 'center', v: 'top' } },
  });

  it('takes the cell entry first, then the column entry, then the defaults', () => {
    expect(resolveCellAlignment(prefs, 'r1', 'montant', 'montant')).toEqual({
      h: 'left',
      v: 'bottom',
      pad: 'compact',
    });
    expect(resolveCellAlignment(prefs, 'r2', 'montant', 'montant')).toEqual({
      h: 'right',
      v: 'bottom',
      pad: 'compact',
    });
    expect(resolveCellAlignment(prefs, HEADER_ROW, 'montant', 'montant')).toEqual({
      h: 'center',
      v: 'top',
      pad: 'compact',
    });
    expect(resolveCellAlignment(prefs, 'r1', 'nom', 'texte')).toEqual({
      h: 'left',
      v: 'middle',
      pad: 'confort',
    });
  });

  it('falls back to normal padding and middle without preferences', () => {
    expect(resolveCellAlignment(defaultTablePrefs(), 'r1', 'date_culte', 'date')).toEqual({
      h: 'center',
      v: 'middle',
      pad: 'normal',
    });
  });
});
