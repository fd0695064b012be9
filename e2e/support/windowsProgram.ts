import { spawn, type ChildProcess } from 'node:child_process';
import { existsSync, readdirSync } from 'node:fs';
import { request } from 'node:http';
import { createInterface } from 'node:readline';
import { fileURLToPath } from 'node:url';
import path from 'node:path';

/** Debian's 64-bit Wine: the Windows program runs under it in tests. */
export const wine64 = '/usr/lib/wine/wine64';

/** The Windows program cross-built by `make windows` (never installed). */
export const windowsProgram = fileURLToPath(
  new URL('../../host/build-windows/orvane-sanctora.exe', import.meta.url),
);

/** Runs a Windows program in the test prefix kept in a folder, made on first use. */
const wineRun = fileURLToPath(new URL('../../scripts/wine-run', import.meta.url));

/** The Linux path of the prefix user's own folder (C:\users\<name>). */
export function wineUserFolder(wineFolder: string): string {
  const users = path.join(wineFolder, 'prefix', 'drive_c', 'users');
  const name = readdirSync(users).find((entry) => entry !== 'Public');
  if (!name) throw new Error(`no user folder in ${users}`);
  return path.join(users, name);
}

export interface ServedWindowsProgram {
  launchAddress: string;
  stop: () => Promise<void>;
}

// A first start in a new prefix takes 20–40 s; far beyond, the start is stuck.
const START_LIMIT_MS = 120_000;
// Ended with SIGTERM, the program is gone within a second; past this it is killed outright.
const STOP_LIMIT_MS = 10_000;

function ended(child: ChildProcess): Promise<void> {
  return new Promise((resolve) => {
    if (child.exitCode !== null || child.signalCode !== null) resolve();
    else child.once('exit', () => resolve());
  });
}

async function stopChild(child: ChildProcess): Promise<void> {
  const gone = ended(child);
  child.kill();
  const timer = setTimeout(() => child.kill('SIGKILL'), STOP_LIMIT_MS);
  await gone;
  clearTimeout(timer);
}

function startOnce(
  wineFolder: string,
  port: number,
): Promise<{ child: ChildProcess; launchAddress?: string; errors: string }> {
  const child = spawn(wineRun, [wineFolder, windowsProgram, '--fenetre=aucune', `--port=${port}`], {
    env: { PATH: process.env.PATH, LANG: 'C.UTF-8' },
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  let errors = '';
  child.stderr!.on('data', (chunk: Buffer) => (errors += chunk.toString('utf8')));
  const lines = createInterface({ input: child.stdout! });
  return new Promise((resolve, reject) => {
    // Rejected before the program is stopped: its end must not read as an ordinary exit.
    const timer = setTimeout(() => {
      reject(new Error(`no launch address after ${START_LIMIT_MS / 1000} s: ${errors}`));
      void stopChild(child);
    }, START_LIMIT_MS);
    child.once('error', (error) => {
      clearTimeout(timer);
      reject(error);
    });
    child.once('exit', () => {
      clearTimeout(timer);
      resolve({ child, errors });
    });
    lines.on('line', (line) => {
      const [marker, address] = line.trim().split(' ');
      if (marker === 'ORVANE_ADRESSE_LANCEMENT' && address) {
        clearTimeout(timer);
        resolve({ child, launchAddress: address, errors });
      }
    });
  });
}

/**
 * Starts the Windows program under Wine in its serve-only mode on `port` and waits for the
 * launch address it prints. The program just stopped may still hold its claim for a moment:
 * a start that finds it held is tried again.
 */
export async function serveWindowsProgram(
  wineFolder: string,
  port: number,
): Promise<ServedWindowsProgram> {
  if (!existsSync(windowsProgram)) {
    throw new Error(`${windowsProgram} is missing: build it with "make windows"`);
  }
  for (let attempt = 0; attempt < 20; attempt += 1) {
    const { child, launchAddress, errors } = await startOnce(wineFolder, port);
    if (launchAddress) return { launchAddress, stop: () => stopChild(child) };
    if (!errors.includes('déjà ouvert')) {
      throw new Error(`the Windows program ended without serving: ${errors}`);
    }
    await new Promise((resolve) => setTimeout(resolve, 500));
  }
  throw new Error('the Windows program stayed claimed by an earlier run');
}

export interface RawAnswer {
  status: number;
  headers: Record<string, string | string[] | undefined>;
  body: string;
}

/** An HTTP request with exactly the headers given (a browser would not let "Host" be set). */
export function rawRequest(
  address: string,
  options: { method?: string; headers?: Record<string, string>; body?: string },
): Promise<RawAnswer> {
  const url = new URL(address);
  return new Promise((resolve, reject) => {
    const outgoing = request(
      {
        host: url.hostname,
        port: url.port,
        path: url.pathname + url.search,
        method: options.method ?? 'GET',
        headers: options.headers ?? {},
        setHost: false,
      },
      (incoming) => {
        const chunks: Buffer[] = [];
        incoming.on('data', (chunk: Buffer) => chunks.push(chunk));
        incoming.on('end', () =>
          resolve({
            status: incoming.statusCode ?? 0,
            headers: incoming.headers,
            body: Buffer.concat(chunks).toString('utf8'),
          }),
        );
      },
    );
    outgoing.on('error', reject);
    outgoing.end(options.body);
  });
}
