import { defineConfig } from 'vite';
import { fileURLToPath } from 'node:url';

const harness = fileURLToPath(new URL('../e2e/harness', import.meta.url));

// Builds the browser-test harnesses as module scripts that a test adds to a served page.
// They are never part of the application's own build.
export default defineConfig({
  logLevel: 'warn',
  publicDir: false,
  build: {
    outDir: `${harness}/dist`,
    emptyOutDir: true,
    minify: false,
    lib: {
      entry: {
        'store-harness': `${harness}/store-harness.ts`,
        'documents-harness': `${harness}/documents-harness.ts`,
      },
      formats: ['es'],
    },
  },
});
