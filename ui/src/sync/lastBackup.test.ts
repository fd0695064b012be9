import { describe, expect, it } from 'vitest';
import { backupReminderDue, readLastBackup, splitSavedPath } from './lastBackup';

const at = (iso: string) => ({ exporte_le: iso, nom_fichier: 'f.json', dossier: '/d' });
const NOW = Date.parse('2026-12-14T08:00:00.000Z');

describe('the backup reminder', () => {
  it.each<[string, ReturnType<typeof at> | null, boolean]>([
    ['no backup yet', null, true],
    ['made an hour ago', at('2026-12-14T07:00:00.000Z'), false],
    ['made exactly 7 days ago', at('2026-12-07T08:00:00.000Z'), false],
    ['made 7 days and a minute ago', at('2026-12-07T07:59:00.000Z'), true],
    ['dated far in the future (a clock set wrong)', at('2027-06-01T08:00:00.000Z'), true],
  ])('%s', (_name, last, due) => {
    expect(backupReminderDue(last, NOW)).toBe(due);
  });

  it('reads only a well-formed stored entry', () => {
    expect(readLastBackup(at('2026-12-14T07:00:00.000Z'))).toEqual(at('2026-12-14T07:00:00.000Z'));
    expect(readLastBackup({ exporte_le: 'hier' })).toBeNull();
    expect(readLastBackup('2026-12-14')).toBeNull();
  });

  it.each([
    ['/home/p/Documents/ORVANE Sanctora/s.json', 's.json', '/home/p/Documents/ORVANE Sanctora'],
    [
      'C:\\Users\\p\\Documents\\ORVANE Sanctora\\s.json',
      's.json',
      'C:\\Users\\p\\Documents\\ORVANE Sanctora',
    ],
    ['s.json', 's.json', 'Téléchargements du navigateur'],
  ])('names the file and folder of %s', (path, nom, dossier) => {
    expect(splitSavedPath(path, 's.json')).toEqual({ nom, dossier });
  });
});
