import { describe, expect, it } from 'vitest';
import { catalogue } from '../modules/catalogue';
import { buildAuditJournal, buildSynthesisReport, buildTeamAccesses } from './shellReports';
import { testSettings } from './testFixtures';

const structure = testSettings();

describe('buildSynthesisReport', () => {
  it('counts real records outside training, samples left out of every count and figure', () => {
    const d = buildSynthesisReport({
      structure,
      modules: catalogue,
      tables: {
        caisse_eglise: [
          { type_mouvement: 'Entrée', montant_mvt: 1000, est_exemple: true },
          { type_mouvement: 'Entrée', montant_mvt: 2500, statut: 'Validé' },
          { type_mouvement: 'Entrée', montant_mvt: 9999, est_formation: true },
        ],
      },
      appareil: 'SNC-0A1B2C3D',
      secondaire: false,
      orientation: 'portrait',
    });
    expect(d.titre).toBe('Rapport de synthèse — Église Béthel');
    expect(d.sousTitre).toBe('ORVANE Sanctora (v2.1.0)');
    expect(d.reference).toBe('SYN-SNC');
    expect(d.entetes).toEqual(['Module métier', 'Objet géré', 'Dossiers', 'Indicateurs clés']);
    expect(d.alignements).toEqual(['left', 'left', 'right', 'left']);
    expect(d.lignes.map((r) => r[0])).toEqual(catalogue.map((m) => m.nom));
    const cash = d.lignes[4];
    expect(cash[2]).toBe('1');
    expect(cash[3]).toBe(
      'Total entrées : 2\u00A0500\u00A0FCFA · Total sorties : 0\u00A0FCFA · Solde net : 2\u00A0500\u00A0FCFA · Caisse (Validé) : 1',
    );
    expect(d.ligneTotaux).toEqual(['TOTAL GÉNÉRAL', '', '1', '']);
    expect(d.pairesFiche!.map((b) => [b.libelle, b.valeur])).toEqual([
      ['Entreprise / Structure', 'Église Béthel'],
      ['Appareil', 'SNC-0A1B2C3D'],
      ['Total enregistrements', '1 dossier hors exemples'],
    ]);
  });

  it('leaves the samples of one register out once another register holds a real record', () => {
    const d = buildSynthesisReport({
      structure,
      modules: catalogue,
      tables: {
        fideles_eglise: [
          { montant_verse: 90000, est_exemple: true },
          { montant_verse: 60000, est_exemple: true },
        ],
        caisse_eglise: [{ type_mouvement: 'Entrée', montant_mvt: 2500 }],
      },
      secondaire: false,
      orientation: 'portrait',
    });
    expect(d.lignes[0][2]).toBe('0');
    expect(d.lignes[0][3]).toContain('Total encaissé : 0\u00A0FCFA');
    expect(d.ligneTotaux).toEqual(['TOTAL GÉNÉRAL', '', '1', '']);
    expect(d.pairesFiche![2].valeur).toBe('1 dossier hors exemples');
  });

  it('counts the samples while nothing else exists', () => {
    const d = buildSynthesisReport({
      structure,
      modules: catalogue,
      tables: {
        fideles_eglise: [
          { montant_verse: 90000, est_exemple: true },
          { montant_verse: 60000, est_exemple: true, est_formation: false },
        ],
      },
      secondaire: false,
      orientation: 'portrait',
    });
    expect(d.lignes[0][2]).toBe('2');
    expect(d.lignes[0][3]).toContain('Total encaissé : 150\u00A0000\u00A0FCFA');
    expect(d.pairesFiche![2].valeur).toBe('2 exemples');
  });

  it.each([
    [true, 'SNC-0A1B2C3D', 'Équipe Wi-Fi'],
    [false, undefined, 'Local'],
  ])('names the device (secondary %s, id %s) as %s', (secondaire, appareil, expected) => {
    const d = buildSynthesisReport({
      structure,
      modules: catalogue,
      tables: {},
      appareil,
      secondaire,
      orientation: 'portrait',
    });
    expect(d.pairesFiche![1].valeur).toBe(expected);
  });
});

describe('buildAuditJournal', () => {
  const entry = (i: number) => ({
    horodatage: new Date(Date.UTC(2026, 0, 1, 0, 0, i)).toISOString(),
    utilisateur: 'pasteur',
    action: 'CREATION',
    cible: `caisse_eglise:${i}`,
    hash_courant: 'ab'.repeat(32),
  });

  it('keeps the first 80 entries given, in their order, with cut timestamps and hashes', () => {
    const entries = Array.from({ length: 90 }, (_, i) => entry(89 - i));
    const d = buildAuditJournal({ structure, entries, orientation: 'landscape' });
    expect(d.lignes).toHaveLength(80);
    expect(d.lignes[0]).toEqual([
      '2026-01-01 00:01:29',
      'pasteur',
      'CREATION',
      'caisse_eglise:89',
      'abababababababab',
    ]);
    expect(d.lignes[79][3]).toBe('caisse_eglise:10');
    expect(d.sousTitre).toBe('80 opérations horodatées et scellées');
    expect(d.reference).toBe('AUD-SNC');
    expect(d.titre).toBe("Journal d'audit chaîné SHA-256");
    const verified = buildAuditJournal({
      structure,
      entries,
      verification: 'Chaîne intacte',
      orientation: 'portrait',
    });
    expect(verified.sousTitre).toBe('Chaîne intacte');
  });

  it('keeps the append order where an instant stands behind an older one', () => {
    const late = { ...entry(5), cible: 'après' };
    const early = { ...entry(50), cible: 'avant' };
    const d = buildAuditJournal({ structure, entries: [late, early], orientation: 'landscape' });
    expect(d.lignes.map((l) => l[3])).toEqual(['après', 'avant']);
  });
});

describe('buildTeamAccesses', () => {
  it('states the server and aligns its columns', () => {
    const rows = [['marie', 'Marie K.', 'Gestionnaire', 'Fait', 'Actif']];
    const on = buildTeamAccesses({
      structure,
      rows,
      urlBase: 'http://192.168.1.5:47820',
      orientation: 'portrait',
    });
    expect(on.sousTitre).toBe('Serveur Wi-Fi actif : http://192.168.1.5:47820');
    expect(on.alignements).toEqual(['left', 'left', 'center', 'center', 'center']);
    expect(on.reference).toBe('EQP-SNC');
    expect(on.lignes).toEqual(rows);
    expect(buildTeamAccesses({ structure, rows, orientation: 'portrait' }).sousTitre).toBe(
      'Serveur Wi-Fi local arrêté',
    );
  });
});
