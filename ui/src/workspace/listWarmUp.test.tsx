// @vitest-environment happy-dom
import { describe, expect, it, vi } from 'vitest';
import { moduleById } from '../modules/catalogue';
import type { StoredRecord } from '../modules/types';
import { drawListOutOfSight } from './listWarmUp';
import { firstFrameRows } from './RecordTable';

const members = moduleById('module1')!;
const rows: StoredRecord[] = Array.from({ length: 80 }, (_, i) => ({
  id: `m${i}`,
  op_uuid: `op-${i}`,
  version_enregistrement: 1,
  cree_le: '2026-01-01T00:00:00.000Z',
  modifie_le: '2026-01-01T00:00:00.000Z',
  est_exemple: false,
  est_formation: false,
  code_fidele: `FID-2026-${String(i).padStart(4, '0')}`,
  nom_complet: `Membre ${i}`,
  montant_attendu: i * 1000,
}));
const sort = { colonne: 'date_adhesion', sens: 'desc' as const };

describe('a list drawn out of sight', () => {
  it('draws the rows of the first frame, and nothing of it is left in the page afterwards', () => {
    window.innerHeight = 720;
    document.body.innerHTML = '<main><p>Tableau de bord</p></main>';
    const before = document.body.innerHTML;
    let drawnRows = -1;
    const seen = vi
      .spyOn(HTMLElement.prototype, 'offsetHeight', 'get')
      .mockImplementation(function (this: HTMLElement) {
        drawnRows = this.querySelectorAll('tbody tr').length;
        return 0;
      });
    drawListOutOfSight(members, rows, sort, 'FCFA');
    expect(drawnRows).toBe(20);
    expect(document.body.innerHTML).toBe(before);
    seen.mockRestore();
  });

  it.each([
    [300, 12],
    [720, 20],
    [1000, 28],
    [2400, 50],
  ])('a window %i px high draws %i rows in its first frame', (height, rows) => {
    expect(firstFrameRows(height)).toBe(rows);
  });

  it('does nothing without the main zone', () => {
    document.body.innerHTML = '<p>Verrouillé</p>';
    drawListOutOfSight(members, rows, sort, 'FCFA');
    expect(document.body.innerHTML).toBe('<p>Verrouillé</p>');
  });
});
