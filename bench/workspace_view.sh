#!/usr/bin/env bash
# Module workspace in the desktop program's web view (WebKitGTK, under a virtual display) with
# 5 000 members: a first run writes the owner and the records; then, three times, the program
# is started again on the same data, unlocks, reads the table bare, and opens the register from
# the dashboard again and again until the list is painted as far as the window shows it.
# Targets: first opening (median of the three starts) at most 1.2 x the bare read (median of
# the starts' bare reads), later openings under 100 ms.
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

# A script that loads the harness from a blob of the page's own origin, then runs a body.
with_harness() {
  HARNESS="$harness" BODY="$1" node -e '
    const fs = require("fs");
    const code = fs.readFileSync(process.env.HARNESS, "utf8");
    process.stdout.write(
      `const url = URL.createObjectURL(new Blob([${JSON.stringify(code)}], { type: "text/javascript" }));\n` +
        "await import(url);\n" + fs.readFileSync(process.env.BODY, "utf8"));'
}
with_harness bench/desktop/register_fill.js >"$work/fill.js"
with_harness bench/desktop/register_open.js >"$work/open.js"

run() {
  timeout 600 "$probe" "$1" >"$work/out.txt" 2>"$work/err.txt" ||
    { echo "probe failed: $(cat "$work/out.txt" "$work/err.txt")" >&2; exit 1; }
  sed -n 's/^PROBE_RESULT //p' "$work/out.txt"
}
[ "$(run "$work/fill.js")" = rempli ] || { echo "records not written" >&2; exit 1; }
facts=""
for _ in 1 2 3; do
  fact=$(run "$work/open.js")
  [ -n "$fact" ] || { echo "no result: $(cat "$work/out.txt")" >&2; exit 1; }
  facts="$facts${facts:+,}$fact"
done
FACTS="[$facts]" node --input-type=module -e '
  import { median } from "./bench/browser.mjs";
  import { ratioTarget, timeTarget } from "./bench/speedTargets.mjs";
  const starts = JSON.parse(process.env.FACTS);
  const ms = (xs) => xs.map((x) => x.toFixed(0)).join(", ");
  const bare = median(starts.map((f) => f.bare));
  const first = starts.map((f) => f.openings[0]);
  const later = starts.flatMap((f) => f.openings.slice(1));
  console.log(`[WebKitGTK] register of 5000 records: bare read of the table ${ms(starts.map((f) => f.bare))} ms` +
    ` (median of each start); first openings after each start ${ms(first)} ms;` +
    ` later openings ${ms(later)} ms`);
  ratioTarget("WebKitGTK", `première ouverture du registre de 5 000 fiches (médiane de ${first.length} démarrages)`,
    median(first), bare, 1.2);
  timeTarget("WebKitGTK", `ouvertures suivantes (médiane de ${later.length})`, median(later), 100);'
