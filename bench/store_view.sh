#!/usr/bin/env bash
# Record store in the desktop program's web view (WebKitGTK, under a virtual display), beside
# the bare reads of the same tables (figures in storeReport.mjs). Runs the store harness inside
# the real page, as the in-view store check does.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${ORVANE_UNDER_XVFB:-}" ]; then
  export ORVANE_UNDER_XVFB=1
  exec xvfb-run -a -s "-screen 0 1400x1000x24" "$0" "$@"
fi
probe=host/build/orvane-window-probe
[ -x "$probe" ] || { echo "build the host first (make host)" >&2; exit 1; }
(cd ui && ORVANE_HARNESS_SEUL=store-harness npx vite build --config vite.harness.config.ts)
harness=e2e/harness/dist/seul/store-harness.js
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LOCALAPPDATA="$work/local" USERPROFILE="$work/profil"

HARNESS="$harness" node -e '
  const code = require("fs").readFileSync(process.env.HARNESS, "utf8");
  process.stdout.write(
    `const url = URL.createObjectURL(new Blob([${JSON.stringify(code)}], { type: "text/javascript" }));\n` +
      "await import(url);\n" +
      "for (let i = 0; i < 100 && !window.orvaneBench; i++) await new Promise((r) => setTimeout(r, 50));\n" +
      "return JSON.stringify(await window.orvaneBench.measureStore(\"bench\"));\n",
  );' >"$work/script.js"

timeout 600 "$probe" "$work/script.js" >"$work/out.txt" 2>"$work/err.txt" ||
  { echo "probe failed: $(cat "$work/out.txt" "$work/err.txt")" >&2; exit 1; }
facts=$(sed -n 's/^PROBE_RESULT //p' "$work/out.txt")
[ -n "$facts" ] || { echo "no result: $(cat "$work/out.txt")" >&2; exit 1; }
FACTS="$facts" node --input-type=module -e '
  import { printStoreFigures } from "./bench/storeReport.mjs";
  printStoreFigures("WebKitGTK", JSON.parse(process.env.FACTS));'
