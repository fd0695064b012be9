// Shared pieces of the browser benchmarks: the built interface served locally and a
// headless Debian Chromium page on it.
import { spawn, execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';

const root = fileURLToPath(new URL('..', import.meta.url));
const require = createRequire(`${root}/e2e/package.json`);
const { chromium } = require('@playwright/test');

export const launchOptions = JSON.parse(readFileSync(`${root}/e2e/chromium-launch.json`, 'utf8'));

export function buildHarness() {
  execFileSync('npx', ['vite', 'build', '--config', 'vite.harness.config.ts'], {
    cwd: `${root}/ui`,
    stdio: 'inherit',
  });
}

async function waitFor(url) {
  for (let i = 0; i < 100; i++) {
    try {
      if ((await fetch(url)).ok) return;
    } catch {
      // not up yet
    }
    await new Promise((r) => setTimeout(r, 200));
  }
  throw new Error(`server did not start: ${url}`);
}

/** Serves ui/dist, opens Chromium on it and runs `work(page)`. */
export async function withPage(work, port = Number(process.env.BENCH_PORT ?? 4391)) {
  const server = spawn(
    'npx',
    [
      'vite',
      'preview',
      '--host',
      '127.0.0.1',
      '--port',
      String(port),
      '--strictPort',
      '--bypass-lock',
    ],
    { cwd: `${root}/ui`, stdio: 'ignore', detached: true },
  );
  const browser = await chromium.launch(launchOptions);
  try {
    await waitFor(`http://127.0.0.1:${port}/index.html`);
    const page = await browser.newPage();
    await page.goto(`http://127.0.0.1:${port}/`);
    return await work(page);
  } finally {
    await browser.close();
    process.kill(-server.pid);
  }
}

/**
 * Adds a built harness to the page, its files served under the page's own origin so that
 * shared chunks and chunks loaded on first use resolve. `global` is the property it defines.
 */
export async function addHarness(page, name, global = 'orvaneHarness') {
  const dist = `${root}/e2e/harness/dist/`;
  await page.route('**/__harness__/**', (route) => {
    const file = new URL(route.request().url()).pathname.slice('/__harness__/'.length);
    if (!/^[\w.-]+\.(js|css)$/.test(file)) return route.fulfill({ status: 404 });
    return route.fulfill({ path: `${dist}${file}`, contentType: 'text/javascript' });
  });
  await page.addScriptTag({ url: `/__harness__/${name}.js`, type: 'module' });
  await page.waitForFunction((g) => g in window, global);
}

export const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
