/// <reference types="vitest/config" />
import { defineConfig, type Plugin } from 'vite';
import preact from '@preact/preset-vite';
import identity from '../config/identity.json' with { type: 'json' };

// The entry page's security policy names the vendor's hosts, which come from the
// application identity so that the host and the page never disagree.
function vendorHostsInPolicy(): Plugin {
  const sources = identity.vendorHosts.map((h) => `https://${h}`).join(' ');
  return {
    name: 'orvane-vendor-hosts',
    transformIndexHtml: (html) => html.replaceAll('%VENDOR_HOSTS%', sources),
  };
}

export default defineConfig({
  plugins: [preact(), vendorHostsInPolicy()],
  base: '/',
  build: { outDir: 'dist', emptyOutDir: true, sourcemap: false },
  test: {
    environment: 'node',
    include: ['src/**/*.test.ts', 'src/**/*.test.tsx'],
    setupFiles: ['./vitest.setup.ts'],
  },
});
