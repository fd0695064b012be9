import { defineConfig } from 'vite';
import { fileURLToPath } from 'node:url';

const harness = fileURLToPath(new URL('../e2e/harness', import.meta.url));

// Builds the secret-hash harness as one self-contained module script for the benchmarks.
export default defineConfig({
  logLevel: 'warn',
  publicDir: false,
  build: {
    outDir: `${harness}/dist/secret`,
    emptyOutDir: true,
    minify: false,
    lib: {
      entry: { 'secret-harness': `${harness}/secret-harness.ts` },
      formats: ['es'],
    },
  },
});
