import { describe, expect, it } from 'vitest';
import { entriesUnderFilter, pointsBadge, releaseNotes } from './releaseNotes';

describe('release notes', () => {
  it('holds the current version with five changes and 1.0.1 with two', () => {
    const [current, previous] = releaseNotes.versions;
    expect(current.date).toBe('01/12/2026');
    expect(current.changements.map((c) => c.categorie)).toEqual([
      'Nouveautés',
      'Nouveautés',
      'Améliorations',
      'Améliorations',
      'Corrections',
    ]);
    expect(previous).toMatchObject({ version: '1.0.1', date: '30/11/2026' });
    expect(previous.changements).toHaveLength(2);
    expect(releaseNotes.versions).toHaveLength(2);
  });

  it('shows the first entry under the application’s own version, as the current one', () => {
    const shown = entriesUnderFilter('Tout', releaseNotes, '2.3.0');
    expect(shown.map((e) => [e.version, e.actuelle, e.changements.length])).toEqual([
      ['2.3.0', true, 5],
      ['1.0.1', false, 2],
    ]);
  });

  it('keeps only the changes of the chosen category and drops emptied entries', () => {
    const notes = {
      garantie: '',
      versions: [
        {
          version: 'x',
          date: '',
          resume: '',
          changements: [{ categorie: 'Nouveautés' as const, texte: 'a' }],
        },
        {
          version: '1.0.0',
          date: '',
          resume: '',
          changements: [{ categorie: 'Corrections' as const, texte: 'b' }],
        },
      ],
    };
    expect(
      entriesUnderFilter('Corrections', notes, '2.1.0').map((e) => [e.version, e.actuelle]),
    ).toEqual([['1.0.0', false]]);
    expect(entriesUnderFilter('Améliorations', notes, '2.1.0')).toEqual([]);
    expect(entriesUnderFilter('Nouveautés', notes, '2.1.0')[0].changements).toEqual([
      { categorie: 'Nouveautés', texte: 'a' },
    ]);
  });

  it('counts points in French', () => {
    expect([0, 1, 2, 5].map(pointsBadge)).toEqual(['0 point', '1 point', '2 points', '5 points']);
  });
});
