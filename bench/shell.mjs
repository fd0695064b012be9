// The interface's first load and the secret hash in Chromium.
// 1. Initial script and style sheet of ui/dist, gzip sizes (target under 120 KB together).
// 2. hashSecret (600 000 iterations) with WebCrypto, with the JavaScript fallback used where
//    crypto.subtle is missing, and the library's synchronous variant for reference.
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { median, withPage } from './browser.mjs';

const dist = fileURLToPath(new URL('../ui/dist/', import.meta.url));
const html = readFileSync(`${dist}index.html`, 'utf8');
const initial = [...html.matchAll(/(?:src|href)="\/(assets\/[^"]+\.(?:js|css))"/g)].map(
  (m) => m[1],
);
let total = 0;
for (const file of initial) {
  const size = gzipSync(readFileSync(`${dist}${file}`), { level: 9 }).length;
  total += size;
  console.log(`${file}: ${(size / 1024).toFixed(1)} KB gzip`);
}
console.log(`initial script + style sheet: ${(total / 1024).toFixed(1)} KB gzip (target < 120 KB)`);

execFileSync('npx', ['vite', 'build', '--config', 'vite.secret-harness.config.ts'], {
  cwd: fileURLToPath(new URL('../ui/', import.meta.url)),
  stdio: 'inherit',
});
const harness = readFileSync(
  new URL('../e2e/harness/dist/secret/secret-harness.js', import.meta.url),
  'utf8',
);

await withPage(async (page) => {
  await page.addScriptTag({ content: harness, type: 'module' });
  await page.waitForFunction(() => 'orvaneHarness' in window);
  const result = await page.evaluate(async () => {
    const h = window.orvaneHarness;
    const sel = '000102030405060708090a0b0c0d0e0f';
    const runs = { webcrypto: [], javascript: [], sync: [] };
    const hashes = new Set();
    for (let i = 0; i < 5; i++) {
      for (const engine of ['webcrypto', 'javascript']) {
        const t0 = performance.now();
        hashes.add(await h.hashSecret('012345', sel, 600000, engine));
        runs[engine].push(performance.now() - t0);
      }
      const t0 = performance.now();
      hashes.add(h.hashSecretSync('012345', sel));
      runs.sync.push(performance.now() - t0);
    }
    return { runs, hashes: [...hashes] };
  });
  if (result.hashes.length !== 1) throw new Error(`hashes differ: ${result.hashes.join(', ')}`);
  const { webcrypto, javascript, sync } = result.runs;
  const w = median(webcrypto);
  console.log(`hashSecret WebCrypto, median of 5: ${w.toFixed(0)} ms`);
  console.log(
    `hashSecret JavaScript fallback (in slices, the page paints between them), median of 5: ${median(javascript).toFixed(0)} ms (${(median(javascript) / w).toFixed(1)} × WebCrypto)`,
  );
  console.log(
    `library synchronous variant (blocks the page), median of 5: ${median(sync).toFixed(0)} ms (${(median(sync) / w).toFixed(1)} × WebCrypto)`,
  );
}, 4392);
