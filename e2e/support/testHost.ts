import { spawn, type ChildProcess } from "node:child_process";
import { createInterface } from "node:readline";
import { fileURLToPath } from "node:url";
import path from "node:path";

/** The headless test host built with the desktop program (never installed). */
export const testHostBinary = fileURLToPath(
  new URL("../../host/build/orvane-test-host", import.meta.url),
);

export interface RunningTestHost {
  baseUrl: string;
  token: string;
  stop: () => void;
}

/**
 * Starts the headless test host with the given environment (on `port`, any free one when 0)
 * and waits for the line that names its address and its per-run token.
 */
export async function startTestHost(
  env: NodeJS.ProcessEnv,
  port = 0,
): Promise<RunningTestHost> {
  const child: ChildProcess = spawn(testHostBinary, [String(port)], {
    env,
    cwd: path.dirname(testHostBinary),
    stdio: ["ignore", "pipe", "inherit"],
  });
  const lines = createInterface({ input: child.stdout! });
  const ready = await new Promise<string>((resolve, reject) => {
    child.once("error", reject);
    child.once("exit", (code) =>
      reject(new Error(`test host ended with code ${code}`)),
    );
    lines.once("line", resolve);
  });
  const [marker, baseUrl, token] = ready.split(" ");
  if (marker !== "ORVANE_TEST_HOST" || !baseUrl || !token) {
    child.kill();
    throw new Error(`unexpected test host greeting: ${ready}`);
  }
  return { baseUrl, token, stop: () => child.kill() };
}

/**
 * Defines the desktop bridge in the page, relaying each call to the test host. Runs in the
 * page before its own scripts (page.addInitScript).
 */
export function installBridgeShim(token: string): void {
  const invoke = async (name: string, args?: unknown): Promise<unknown> => {
    const response = await fetch("/__hote__/invoke", {
      method: "POST",
      headers: { "Content-Type": "application/json", "X-Orvane-Jeton": token },
      body: JSON.stringify({ name, args: args ?? {} }),
    });
    if (!response.ok) throw await response.text();
    const answer = (await response.json()) as {
      ok: boolean;
      valeur?: unknown;
      erreur?: string;
    };
    if (!answer.ok) throw answer.erreur;
    return answer.valeur ?? null;
  };
  Object.defineProperty(window, "__ORVANE_HOTE__", {
    value: Object.freeze({ invoke, plateforme: "linux" }),
  });
}
