import { bytesToHex } from '@noble/hashes/utils.js';
import { sha256 } from '@noble/hashes/sha2.js';
import { describe, expect, it } from 'vitest';
import type { HostAnswer } from '../platform/host';
import { bytesFromBase64 } from '../platform/base64';
import { freshStore } from '../store/testing';
import type { JournalEntry } from '../store/schema';
import { installUpdate, installerName, type InstallDependencies } from './installUpdate';
import { PREVENTIVE_COPY_KEY } from './preventiveCopy';
import { signedManifest, testSigner } from './testSigning';

const signer = testSigner();
const installer = Uint8Array.from({ length: 3000 }, (_, i) => (i * 7) % 256);
const manifest = signedManifest(signer, installer);
const digest = bytesToHex(sha256(installer));

type Report = [number, number, number, string];

async function setUp(extra: Partial<InstallDependencies> = {}) {
  const { store } = await freshStore();
  await store.saveRecord('fideles_eglise', { nom: 'Mbemba' }, 'pasteur');
  await store.saveRecord('fideles_eglise', { nom: 'Kouka' }, 'pasteur');
  await store.saveRecord('caisse_eglise', { libelle: 'Offrande' }, 'pasteur');
  await store.putWithJournal(
    'parametres',
    { cle: 'structure', valeur: { nomOrganisme: 'Béthel' } },
    { utilisateur: 'pasteur', action: 'MAJ_PARAMETRES', cible: 'structure', details: 'Béthel' },
  );
  const calls: { name: string; args: Record<string, unknown> }[] = [];
  const saved: { name: string; mime: string; bytes: Uint8Array; openAfter: boolean }[] = [];
  const reports: Report[] = [];
  let hostAnswer: HostAnswer<unknown> = {
    ok: true,
    value: JSON.stringify({
      ok: true,
      path: '/home/p/.local/share/ORVANE/updates/ORVANE_sanctora_v2.2.0.deb',
      sha256: digest,
      message: 'Paquet Debian vérifié (SHA-256 conforme).',
    }),
  };
  const deps: InstallDependencies = {
    store,
    platform: 'linux',
    invokeHost: (async (name: string, args: Record<string, unknown> = {}) => {
      calls.push({ name, args });
      return hostAnswer;
    }) as InstallDependencies['invokeHost'],
    fetch: (async () => new Response(installer)) as typeof fetch,
    save: async (name, mime, base64, openAfter) => {
      saved.push({ name, mime, bytes: bytesFromBase64(base64), openAfter });
      return { ok: true, chemin: `/Téléchargements/${name}`, message: '' };
    },
    publicKeys: [signer.publicKey],
    version: '2.1.0',
    ...extra,
  };
  const report = (pct: number, received: number, total: number, label: string) =>
    reports.push([pct, received, total, label]);
  const journal = async () =>
    (await store.readAll<JournalEntry>('journal'))
      .sort((a, b) => a.horodatage.localeCompare(b.horodatage))
      .map((e) => [e.action, e.cible, e.details]);
  return {
    store,
    deps,
    calls,
    saved,
    reports,
    report,
    journal,
    answerWith: (a: HostAnswer<unknown>) => (hostAnswer = a),
  };
}

/** A response whose body arrives in pieces and may break before its announced end. */
function streamed(pieces: Uint8Array[], options: { length?: number; breakAfter?: number } = {}) {
  let index = 0;
  const body = new ReadableStream<Uint8Array>({
    pull(controller) {
      if (options.breakAfter !== undefined && index === options.breakAfter) {
        controller.error(new TypeError('network error'));
        return;
      }
      if (index >= pieces.length) controller.close();
      else controller.enqueue(pieces[index++]);
    },
  });
  const headers =
    options.length !== undefined ? { 'Content-Length': String(options.length) } : undefined;
  return new Response(body, { headers });
}

describe('installUpdate through the host', () => {
  it('takes the safety copy, asks the host and records the verified installation', async () => {
    const t = await setUp();
    const result = await installUpdate(manifest, 'pasteur', t.report, t.deps);
    expect(result).toEqual({
      ok: true,
      cheminLocal: '/home/p/.local/share/ORVANE/updates/ORVANE_sanctora_v2.2.0.deb',
      message: 'Paquet Debian vérifié (SHA-256 conforme).',
    });
    expect(t.calls).toEqual([
      {
        name: 'telecharger_et_lancer_maj_exe',
        args: {
          url: manifest.download_url,
          nomFichier: 'ORVANE_sanctora_v2.2.0.deb',
          sha256Attendu: digest,
        },
      },
    ]);
    expect(t.reports.map(([pct, , , label]) => [pct, label])).toEqual([
      [2, 'Copie de sécurité locale préventive de vos registres…'],
      [5, 'Téléchargement sécurisé de la mise à jour…'],
      [20, 'Téléchargement en cours (20 %)…'],
      [100, 'Téléchargement en cours (100 %)…'],
    ]);
    const copy = (await t.store.readValue('meta', PREVENTIVE_COPY_KEY)) as Record<string, unknown>;
    expect(Object.keys(copy)).toEqual([
      'cree_le_utc',
      'version_avant_maj',
      'identifiant_paquet',
      'total_fiches',
      'structure',
      'comptes_nb',
      'tables',
    ]);
    expect(copy).toMatchObject({
      version_avant_maj: '2.1.0',
      identifiant_paquet: 'com.orvane.sanctora',
      total_fiches: 3,
      structure: { nomOrganisme: 'Béthel' },
      comptes_nb: 0,
    });
    const tables = copy.tables as Record<string, { nom?: string }[]>;
    expect(tables.fideles_eglise.map((r) => r.nom).sort()).toEqual(['Kouka', 'Mbemba']);
    expect(Object.keys(tables)).toHaveLength(5);
    expect((await t.journal()).slice(-2)).toEqual([
      ['SAUVEGARDE_PREVENTIVE_MAJ', '2.1.0', '3 fiches protégées'],
      ['INSTALLATION_MAJ_VERIFIEE', '2.2.0', digest.slice(0, 16)],
    ]);
  });

  it('reports a refusal of the host behind its prefix and keeps the safety copy', async () => {
    const t = await setUp();
    t.answerWith({
      ok: false,
      message:
        'Contrôle SHA-256 refusé : fichier supprimé automatiquement. Vos données sont intactes.',
    });
    const result = await installUpdate(manifest, 'pasteur', t.report, t.deps);
    expect(result).toEqual({
      ok: false,
      message:
        'Échec de la mise à jour Linux : Contrôle SHA-256 refusé : fichier supprimé automatiquement. Vos données sont intactes.',
    });
    expect(await t.store.readValue('meta', PREVENTIVE_COPY_KEY)).toBeDefined();
    expect((await t.journal()).at(-1)?.[0]).toBe('SAUVEGARDE_PREVENTIVE_MAJ');

    const windows = await setUp({ platform: 'windows' });
    windows.answerWith({ ok: false, message: 'Téléchargement interrompu. Appuyez sur Réessayer.' });
    expect((await installUpdate(manifest, 'pasteur', windows.report, windows.deps)).message).toBe(
      'Échec de la mise à jour Windows : Téléchargement interrompu. Appuyez sur Réessayer.',
    );
  });

  it('starts nothing and copies nothing for a manifest that fails verification', async () => {
    const t = await setUp();
    const forged = { ...manifest, latest_version: '9.9.9' };
    const result = await installUpdate(forged, 'pasteur', t.report, t.deps);
    expect(result).toEqual({
      ok: false,
      message: 'Signature numérique Ed25519 refusée par votre application.',
    });
    expect(t.calls).toEqual([]);
    expect(await t.store.readValue('meta', PREVENTIVE_COPY_KEY)).toBeUndefined();
  });

  it('names the installer after the manifest or the platform', () => {
    expect(installerName({ ...manifest, filename: ' Setup.exe ' })).toBe('Setup.exe');
    expect(installerName({ latest_version: '2.2.0', platform: 'windows' })).toBe(
      'ORVANE_sanctora_v2.2.0.exe',
    );
    expect(installerName({ latest_version: '2.2.0', platform: 'linux' })).toBe(
      'ORVANE_sanctora_v2.2.0.deb',
    );
    expect(installerName({ latest_version: '2.2.0', platform: 'android' })).toBe(
      'ORVANE_sanctora_v2.2.0.apk',
    );
  });
});

describe('installUpdate in a browser', () => {
  const pieces = [installer.slice(0, 1000), installer.slice(1000, 2000), installer.slice(2000)];

  it('downloads with real progress, checks the digest and saves the verified file', async () => {
    const t = await setUp({
      platform: 'web',
      fetch: (async () => streamed(pieces, { length: installer.length })) as typeof fetch,
    });
    const result = await installUpdate(manifest, 'pasteur', t.report, t.deps);
    expect(result).toEqual({
      ok: true,
      cheminLocal: '/Téléchargements/ORVANE_sanctora_v2.2.0.deb',
      message:
        "Fichier de mise à jour v2.2.0 vérifié (SHA-256 conforme) et enregistré. Ouvrez-le pour terminer l'installation sans perdre vos données.",
    });
    expect(t.saved).toHaveLength(1);
    expect(t.saved[0]).toMatchObject({
      name: 'ORVANE_sanctora_v2.2.0.deb',
      mime: 'application/vnd.debian.binary-package',
      openAfter: true,
    });
    expect(t.saved[0].bytes).toEqual(installer);
    const pcts = t.reports.map(([pct]) => pct);
    expect(pcts).toEqual([2, 33, 67, 96, 98, 100]);
    expect(t.reports[1][3]).toBe('Téléchargement : 0,00\u00a0Mo / 0,00\u00a0Mo');
    expect(t.reports[4][3]).toBe("Contrôle d'intégrité SHA-256 et signature…");
    expect(t.calls).toEqual([]);
    expect((await t.journal()).slice(-2).map(([action]) => action)).toEqual([
      'SAUVEGARDE_PREVENTIVE_MAJ',
      'TELECHARGEMENT_MAJ_VERIFIEE',
    ]);
  });

  it('reports 60 % while the total is unknown', async () => {
    const t = await setUp({
      platform: 'web',
      fetch: (async () => streamed(pieces)) as typeof fetch,
    });
    const unsized = signedManifest(signer, installer, { size_bytes: undefined });
    expect((await installUpdate(unsized, 'pasteur', t.report, t.deps)).ok).toBe(true);
    expect(t.reports.slice(1, 4).map(([pct, , total]) => [pct, total])).toEqual([
      [60, 0],
      [60, 0],
      [60, 0],
    ]);
    expect(t.reports[1][3]).toBe('Téléchargement : 0,00\u00a0Mo');
  });

  it.each([
    [
      'a damaged file',
      () =>
        streamed([installer.slice(0, 2999), Uint8Array.of(installer[2999] ^ 0xff)], {
          length: installer.length,
        }),
      'Contrôle de sécurité refusé : le fichier reçu a été endommagé sur le réseau et a été supprimé. Vos données sont intactes.',
    ],
    [
      'a download cut half-way',
      () => streamed(pieces, { length: installer.length, breakAfter: 1 }),
      'Le téléchargement a été coupé avant la fin. Vos données sont intactes : appuyez sur Réessayer.',
    ],
    [
      'a 404 answer',
      () => new Response('introuvable', { status: 404 }),
      'Le téléchargement a été interrompu (code 404). Appuyez sur Réessayer.',
    ],
  ])('saves nothing after %s', async (_what, respond, message) => {
    const t = await setUp({ platform: 'web', fetch: (async () => respond()) as typeof fetch });
    expect(await installUpdate(manifest, 'pasteur', t.report, t.deps)).toEqual({
      ok: false,
      message,
    });
    expect(t.saved).toEqual([]);
    expect((await t.journal()).at(-1)?.[0]).toBe('SAUVEGARDE_PREVENTIVE_MAJ');
  });

  it('refuses an installer address off the update sites before downloading', async () => {
    let fetched = false;
    const t = await setUp({
      platform: 'web',
      fetch: (async () => {
        fetched = true;
        return new Response(installer);
      }) as typeof fetch,
    });
    const elsewhere = signedManifest(signer, installer, {
      download_url: 'https://ailleurs.example/paquet.deb',
    });
    expect((await installUpdate(elsewhere, 'pasteur', t.report, t.deps)).message).toBe(
      'Destination de téléchargement non autorisée (UNI-33).',
    );
    expect(fetched).toBe(false);
  });
});
