import { defineConfig } from '@playwright/test';
import { readFileSync } from 'node:fs';

// Browsers come from Debian's chromium package only.
export const chromiumLaunch = JSON.parse(
  readFileSync(new URL('./chromium-launch.json', import.meta.url), 'utf8'),
) as { executablePath: string; args: string[] };

const port = Number(process.env.E2E_PORT ?? 4317);

export default defineConfig({
  testDir: './tests',
  globalSetup: './global-setup.ts',
  outputDir: './artefacts/results',
  fullyParallel: false,
  workers: 1,
  retries: 0,
  timeout: 60_000,
  reporter: [['list']],
  use: {
    baseURL: `http://127.0.0.1:${port}`,
    launchOptions: chromiumLaunch,
    locale: 'fr-FR',
    timezoneId: 'Africa/Brazzaville',
  },
  projects: [{ name: 'chromium', use: { browserName: 'chromium' } }],
  webServer: {
    command: `npx vite preview --host 127.0.0.1 --port ${port} --strictPort --bypass-lock`,
    cwd: '../ui',
    url: `http://127.0.0.1:${port}/index.html`,
    reuseExistingServer: false,
    timeout: 60_000,
  },
});
