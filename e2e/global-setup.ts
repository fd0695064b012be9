import { execFileSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';

// Builds the test harnesses once per run, with the interface's own toolchain.
export default function globalSetup() {
  const ui = fileURLToPath(new URL('../ui', import.meta.url));
  execFileSync('npx', ['vite', 'build', '--config', 'vite.harness.config.ts'], {
    cwd: ui,
    stdio: 'inherit',
  });
}
