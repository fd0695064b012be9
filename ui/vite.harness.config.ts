import { defineConfig } from 'vite';
import { fileURLToPath } from 'node:url';

const harness = fileURLToPath(new URL('../e2e/harness', import.meta.url));
const entries = {
  'store-harness': `${harness}/store-harness.ts`,
  'documents-harness': `${harness}/documents-harness.ts`,
};

// Builds the browser-test harnesses as module scripts that a test adds to a served page.
// They are never part of the application's own build. With ORVANE_HARNESS_SEUL naming one
// harness, that harness alone is built into one self-contained file under dist/seul/, for
// pages that cannot load further files (the desktop web view).
const alone = process.env.ORVANE_HARNESS_SEUL as keyof typeof entries | undefined;

export default defineConfig({
  logLevel: 'warn',
  publicDir: false,
  build: {
    outDir: alone ? `${harness}/dist/seul` : `${harness}/dist`,
    emptyOutDir: true,
    minify: false,
    lib: {
      entry: alone ? { [alone]: entries[alone] } : entries,
      formats: ['es'],
    },
    // Alone, modules loaded on first use (such as the WebAssembly ones) go into the file too.
    rolldownOptions: alone ? { output: { codeSplitting: false } } : undefined,
  },
});
