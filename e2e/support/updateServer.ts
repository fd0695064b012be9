import { spawn } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

/** The local HTTPS update server shared with the host's own tests. */
const serverScript = fileURLToPath(
  new URL('../../host/tests/updates/update_server.mjs', import.meta.url),
);

export interface Route {
  status?: number;
  type?: string;
  body?: string;
  file?: string;
  redirect?: string;
  cut?: boolean;
}

export interface RunningUpdateServer {
  folder: string;
  port: number;
  certificate: string;
  /** curl options that trust the server's certificate and lead every host name to it. */
  curlOptions: string[];
  serve: (routes: Record<string, Route>) => void;
  writeFile: (name: string, bytes: Uint8Array) => void;
  requests: () => { host: string; url: string; userAgent: string }[];
  stop: () => void;
}

/** Starts the local update server in a fresh folder and waits until it listens. */
export async function startUpdateServer(): Promise<RunningUpdateServer> {
  const folder = mkdtempSync(path.join(tmpdir(), 'orvane-e2e-maj-'));
  const child = spawn('node', [serverScript, folder], { stdio: 'ignore' });
  const ready = path.join(folder, 'server.json');
  for (let i = 0; i < 300 && !existsSync(ready); i++) {
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  if (!existsSync(ready)) throw new Error('the local update server did not start');
  const { port, certificate } = JSON.parse(readFileSync(ready, 'utf8')) as {
    port: number;
    certificate: string;
  };
  return {
    folder,
    port,
    certificate,
    curlOptions: ['--cacert', certificate, '--connect-to', `::127.0.0.1:${port}`],
    serve: (routes) => writeFileSync(path.join(folder, 'routes.json'), JSON.stringify(routes)),
    writeFile: (name, bytes) => writeFileSync(path.join(folder, name), bytes),
    requests: () => {
      const log = path.join(folder, 'requests.log');
      if (!existsSync(log)) return [];
      return readFileSync(log, 'utf8')
        .trim()
        .split('\n')
        .map((line) => JSON.parse(line));
    },
    stop: () => {
      child.kill();
      rmSync(folder, { recursive: true, force: true });
    },
  };
}
