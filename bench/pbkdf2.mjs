// PBKDF2-HMAC-SHA-256 at 600 000 iterations in Chromium, side by side: WebCrypto, the
// JavaScript implementation used where crypto.subtle is missing, and the WebAssembly build
// of ui/src/platform/wasm/pbkdf2Sha256.c (in slices like the JavaScript one, and in one
// blocking call). All must give the same bytes. For each, the longest gap seen by a 10 ms
// timer while it runs tells how long the page could not paint or take input.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { median, withPage } from './browser.mjs';

const root = fileURLToPath(new URL('..', import.meta.url));
const work = mkdtempSync(join(tmpdir(), 'pbkdf2-'));
let wasm;
try {
  execFileSync(
    `${root}/scripts/build-wasm`,
    [`${root}/ui/src/platform/wasm/pbkdf2Sha256.c`, `${work}/pbkdf2Sha256.wasm`],
    { stdio: 'inherit' },
  );
  wasm = [...readFileSync(`${work}/pbkdf2Sha256.wasm`)];
} finally {
  rmSync(work, { recursive: true, force: true });
}
const committed = readFileSync(`${root}/ui/src/platform/wasm/pbkdf2Sha256Module.ts`, 'utf8');
const same = committed.includes(`'${Buffer.from(wasm).toString('base64')}'`);
console.log(
  `WebAssembly module: ${wasm.length} bytes, ` +
    (same
      ? 'identical to the committed copy'
      : 'DIFFERENT from the committed copy: run scripts/build-wasm'),
);

execFileSync('npx', ['vite', 'build', '--config', 'vite.secret-harness.config.ts'], {
  cwd: `${root}/ui`,
  stdio: 'inherit',
});
const harness = readFileSync(`${root}/e2e/harness/dist/secret/secret-harness.js`, 'utf8');

const RUNS = 7;
await withPage(async (page) => {
  await page.addScriptTag({ content: harness, type: 'module' });
  await page.waitForFunction(() => 'orvaneHarness' in window);
  const result = await page.evaluate(
    async ({ wasm, runs }) => {
      const h = window.orvaneHarness;
      const sel = '000102030405060708090a0b0c0d0e0f';
      const instantiateMs = await h.loadWasm(wasm);
      const methods = {
        webcrypto: () => h.hashSecret('012345', sel, 600000, 'webcrypto'),
        javascript: () => h.hashSecret('012345', sel, 600000, 'javascript'),
        'wasm-slices': () => h.hashSecretWasm('012345', sel, 600000, 40),
        'wasm-one-call': () => h.hashSecretWasm('012345', sel, 600000, Infinity),
      };
      const times = {};
      const gaps = {};
      const hashes = {};
      for (let i = 0; i < runs; i++) {
        for (const [name, run] of Object.entries(methods)) {
          let last = performance.now();
          let gap = 0;
          const timer = setInterval(() => {
            const now = performance.now();
            gap = Math.max(gap, now - last);
            last = now;
          }, 10);
          const t0 = performance.now();
          const hash = await run();
          const t = performance.now() - t0;
          gap = Math.max(gap, performance.now() - last);
          clearInterval(timer);
          (times[name] ??= []).push(t);
          (gaps[name] ??= []).push(gap);
          (hashes[name] ??= new Set()).add(hash);
        }
      }
      return {
        instantiateMs,
        times,
        gaps,
        hashes: Object.fromEntries(Object.entries(hashes).map(([k, v]) => [k, [...v]])),
      };
    },
    { wasm, runs: RUNS },
  );

  const all = new Set(Object.values(result.hashes).flat());
  if (all.size !== 1) throw new Error(`hashes differ: ${JSON.stringify(result.hashes)}`);
  console.log(`all methods give ${[...all][0]}`);
  console.log(`WebAssembly instantiation: ${result.instantiateMs.toFixed(1)} ms`);
  const w = median(result.times.webcrypto);
  const js = median(result.times.javascript);
  for (const [name, times] of Object.entries(result.times)) {
    const m = median(times);
    console.log(
      `${name.padEnd(14)} median of ${RUNS}: ${m.toFixed(0).padStart(5)} ms ` +
        `[${Math.min(...times).toFixed(0)}–${Math.max(...times).toFixed(0)}] ` +
        `(${(m / w).toFixed(2)} × WebCrypto, ${(m / js).toFixed(2)} × JavaScript); ` +
        `longest page stall, median: ${median(result.gaps[name]).toFixed(0)} ms`,
    );
  }
}, 4393);
