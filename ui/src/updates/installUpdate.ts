import { saveFileThroughHost, type SaveAnswer } from '../documents/share';
import { base64FromBytes } from '../platform/base64';
import { hasHost, invoke, platform } from '../platform/host';
import { identity } from '../platform/identity';
import type { RecordStore } from '../store/recordStore';
import { downloadInBrowser, type ProgressReport } from './browserDownload';
import { expectedDigest, textField, verifyManifest, type UpdateManifest } from './manifest';
import { takePreventiveCopy } from './preventiveCopy';
import { isOnUpdateSite } from './updateServer';

export interface InstallResult {
  ok: boolean;
  cheminLocal?: string;
  message: string;
}

/** What the installation reaches outside itself; tests replace any part. */
export interface InstallDependencies {
  store: RecordStore;
  /** "windows" or "linux" inside the desktop program, "web" in a browser. */
  platform: 'windows' | 'linux' | 'web';
  invokeHost: typeof invoke;
  fetch: typeof fetch;
  save: (name: string, mime: string, base64: string, openAfter: boolean) => Promise<SaveAnswer>;
  publicKeys: readonly string[];
  version: string;
}

export function defaultInstallDependencies(store: RecordStore): InstallDependencies {
  return {
    store,
    platform: hasHost() ? platform() : 'web',
    invokeHost: invoke,
    fetch: (...args) => globalThis.fetch(...args),
    save: saveFileThroughHost,
    publicKeys: identity.updatePublicKeys,
    version: identity.version,
  };
}

const EXTENSIONS: Record<string, string> = { windows: 'exe', linux: 'deb' };
const MIME_TYPES: Record<string, string> = {
  exe: 'application/octet-stream',
  deb: 'application/vnd.debian.binary-package',
  apk: 'application/vnd.android.package-archive',
};

/** The installer's file name: the manifest's own, else "ORVANE_sanctora_v<version>.<ext>". */
export function installerName(manifest: UpdateManifest): string {
  const given = textField(manifest, 'filename').trim();
  if (given !== '') return given;
  const extension = EXTENSIONS[textField(manifest, 'platform')] ?? 'apk';
  return `ORVANE_sanctora_v${textField(manifest, 'latest_version')}.${extension}`;
}

function extensionOf(name: string): string {
  return name.slice(name.lastIndexOf('.') + 1).toLowerCase();
}

/** The prefix of the host's refusals, named after the system that refused. */
function hostFailurePrefix(where: InstallDependencies['platform']): string {
  return where === 'linux'
    ? 'Échec de la mise à jour Linux : '
    : 'Échec de la mise à jour Windows : ';
}

async function installThroughHost(
  manifest: UpdateManifest,
  user: string,
  report: ProgressReport,
  deps: InstallDependencies,
): Promise<InstallResult> {
  const latest = textField(manifest, 'latest_version');
  const digest = expectedDigest(manifest);
  report(5, 0, 0, 'Téléchargement sécurisé de la mise à jour…');
  report(20, 0, 0, 'Téléchargement en cours (20 %)…');
  const answer = await deps.invokeHost<string>('telecharger_et_lancer_maj_exe', {
    url: textField(manifest, 'download_url'),
    nomFichier: installerName(manifest),
    sha256Attendu: digest,
  });
  if (!answer.ok) return { ok: false, message: hostFailurePrefix(deps.platform) + answer.message };
  report(100, 0, 0, 'Téléchargement en cours (100 %)…');
  let result: InstallResult;
  try {
    const parsed = JSON.parse(answer.value) as { ok?: unknown; path?: unknown; message?: unknown };
    result = {
      ok: parsed.ok === true,
      cheminLocal: typeof parsed.path === 'string' ? parsed.path : undefined,
      message: typeof parsed.message === 'string' ? parsed.message : '',
    };
  } catch {
    return {
      ok: false,
      message: `${hostFailurePrefix(deps.platform)}réponse illisible de l'application de bureau.`,
    };
  }
  if (result.ok) {
    await deps.store.appendJournalEntry(
      user,
      'INSTALLATION_MAJ_VERIFIEE',
      latest,
      digest.slice(0, 16),
    );
  }
  return result;
}

async function installInBrowser(
  manifest: UpdateManifest,
  user: string,
  report: ProgressReport,
  deps: InstallDependencies,
): Promise<InstallResult> {
  const latest = textField(manifest, 'latest_version');
  const digest = expectedDigest(manifest);
  const url = textField(manifest, 'download_url');
  if (!isOnUpdateSite(url)) {
    return { ok: false, message: 'Destination de téléchargement non autorisée (UNI-33).' };
  }
  const size = typeof manifest.size_bytes === 'number' ? manifest.size_bytes : 0;
  const download = await downloadInBrowser(url, digest, size, report, deps.fetch);
  if (!download.ok) return { ok: false, message: download.message };

  const name = installerName(manifest);
  const mime = MIME_TYPES[extensionOf(name)] ?? 'application/octet-stream';
  const saved = await deps.save(name, mime, base64FromBytes(download.bytes), true);
  if (!saved.ok) return { ok: false, message: saved.message };
  report(100, 0, 0, 'Mise à jour vérifiée prête.');
  await deps.store.appendJournalEntry(
    user,
    'TELECHARGEMENT_MAJ_VERIFIEE',
    latest,
    digest.slice(0, 16),
  );
  return {
    ok: true,
    cheminLocal: saved.chemin,
    message: `Fichier de mise à jour v${latest} vérifié (SHA-256 conforme) et enregistré. Ouvrez-le pour terminer l'installation sans perdre vos données.`,
  };
}

/**
 * Installs a verified update: checks the manifest again, takes the safety copy of the
 * registers, then lets the host download, check and hand over the installer (or, without the
 * host, downloads and checks it in the browser and saves it). No download starts without the
 * safety copy.
 */
export async function installUpdate(
  manifest: UpdateManifest,
  user: string,
  report: ProgressReport,
  deps: InstallDependencies,
): Promise<InstallResult> {
  const check = verifyManifest(manifest, deps.publicKeys);
  if (!check.valide) {
    return { ok: false, message: check.raison || 'Signature du manifeste invalide.' };
  }
  report(2, 0, 0, 'Copie de sécurité locale préventive de vos registres…');
  try {
    await takePreventiveCopy(deps.store, user, deps.version);
  } catch (error) {
    return {
      ok: false,
      message: `Copie de sécurité impossible (${error instanceof Error ? error.message : String(error)}) : la mise à jour n'a pas été lancée. Vos données sont intactes.`,
    };
  }
  return deps.platform === 'web'
    ? installInBrowser(manifest, user, report, deps)
    : installThroughHost(manifest, user, report, deps);
}
