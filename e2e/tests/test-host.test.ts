import { test, expect } from "@playwright/test";
import { mkdtempSync, readFileSync, rmSync, existsSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import {
  installBridgeShim,
  startTestHost,
  type RunningTestHost,
} from "../support/testHost";

type Bridge = { invoke: (name: string, args?: unknown) => Promise<unknown> };
type BridgeWindow = Window & { __ORVANE_HOTE__: Bridge };

let home: string;
let host: RunningTestHost;

test.beforeAll(async () => {
  home = mkdtempSync(path.join(tmpdir(), "orvane-e2e-home-"));
  // Only HOME points anywhere: documents go to <home>/Documents.
  host = await startTestHost({
    PATH: process.env.PATH,
    HOME: home,
    TMPDIR: home,
  });
});

test.afterAll(() => {
  host?.stop();
  rmSync(home, { recursive: true, force: true });
});

test.beforeEach(async ({ page }) => {
  await page.addInitScript(installBridgeShim, host.token);
  await page.goto(`${host.baseUrl}/index.html`);
});

test("the page saves a file through the bridge into Documents", async ({
  page,
}) => {
  const bytes = Array.from({ length: 256 }, (_, i) => i);
  const saved = await page.evaluate(async (content) => {
    const base64 = btoa(String.fromCharCode(...content));
    // A line break in the middle is allowed, as the interface may wrap long texts.
    const wrapped = `${base64.slice(0, 40)}\n${base64.slice(40)}`;
    return (window as unknown as BridgeWindow).__ORVANE_HOTE__.invoke(
      "enregistrer_fichier_local",
      {
        dossierApp: "ORVANE Sanctora",
        nomFichier: "Reçu n°12.pdf",
        contenuBase64: wrapped,
        ouvrirApres: false,
      },
    );
  }, bytes);

  const expected = path.join(
    home,
    "Documents",
    "ORVANE Sanctora",
    "Re_u n_12.pdf",
  );
  expect(saved).toBe(expected);
  expect([...readFileSync(expected)]).toEqual(bytes);
});

test("an unknown command and a missing argument are rejected with their text", async ({
  page,
}) => {
  const rejections = await page.evaluate(async () => {
    const bridge = (window as unknown as BridgeWindow).__ORVANE_HOTE__;
    const reason = (call: Promise<unknown>) =>
      call.then(
        () => "résolu",
        (e: unknown) => e,
      );
    return [
      await reason(bridge.invoke("effacer_tout", {})),
      await reason(
        bridge.invoke("Ouvrir_Url_Externe", { url: "https://wa.me/" }),
      ),
      await reason(
        bridge.invoke("enregistrer_fichier_local", {
          dossierApp: "Refus",
          nomFichier: "x.pdf",
          contenuBase64: "SGVsbG8=",
        }),
      ),
      await reason(
        bridge.invoke("ouvrir_url_externe", { url: "http://wa.me/242" }),
      ),
    ];
  });
  expect(rejections).toEqual([
    "Commande inconnue : effacer_tout",
    "Commande inconnue : Ouvrir_Url_Externe",
    "Argument manquant : ouvrirApres",
    "Seuls les liens WhatsApp et les pages officielles d'ORVANE peuvent être ouverts.",
  ]);
  expect(existsSync(path.join(home, "Documents", "Refus"))).toBe(false);
});

test("a call without the run token is refused", async ({ page }) => {
  const status = await page.evaluate(async () => {
    const response = await fetch("/__hote__/invoke", {
      method: "POST",
      headers: { "Content-Type": "application/json", "X-Orvane-Jeton": "faux" },
      body: JSON.stringify({
        name: "enregistrer_fichier_local",
        args: {
          dossierApp: "Intrus",
          nomFichier: "x",
          contenuBase64: "",
          ouvrirApres: false,
        },
      }),
    });
    return response.status;
  });
  expect(status).toBe(403);
  expect(existsSync(path.join(home, "Documents", "Intrus"))).toBe(false);
});
