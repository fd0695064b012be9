#!/usr/bin/env bash
# Runs the record store inside the desktop program's web view (WebKitGTK) under a virtual
# display: saves, journal verification and order, and failures mid-transaction that must leave
# nothing.
# Usage: store_in_view_test.sh <orvane-window-probe> <self-contained store harness .js>
set -euo pipefail
if [ -z "${ORVANE_UNDER_XVFB:-}" ]; then
  export ORVANE_UNDER_XVFB=1
  exec xvfb-run -a -s "-screen 0 1400x1000x24" "$0" "$@"
fi
probe=$1
harness=$2
here=$(cd "$(dirname "$0")" && pwd)
[ -f "$harness" ] || { echo "FAIL: store harness not built: $harness (make test builds it)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LOCALAPPDATA="$work/local" USERPROFILE="$work/profil"

# The page loads the harness from a blob of its own origin, then runs the checks.
HARNESS="$harness" BODY="$here/store_in_view.js" node -e '
  const fs = require("fs");
  const code = fs.readFileSync(process.env.HARNESS, "utf8");
  process.stdout.write(
    `const url = URL.createObjectURL(new Blob([${JSON.stringify(code)}], { type: "text/javascript" }));\n` +
      "await import(url);\n" +
      fs.readFileSync(process.env.BODY, "utf8"),
  );' >"$work/script.js"

timeout 90 "$probe" "$work/script.js" >"$work/out.txt" 2>"$work/err.txt" ||
  { echo "FAIL: probe ended with an error: $(cat "$work/out.txt" "$work/err.txt")" >&2; exit 1; }
facts=$(sed -n 's/^PROBE_RESULT //p' "$work/out.txt")
[ -n "$facts" ] || { echo "FAIL: no result: $(cat "$work/out.txt")" >&2; exit 1; }
FACTS="$facts" node -e '
  const facts = JSON.parse(process.env.FACTS);
  const want = {
    versions: [1, 2, 2],
    deleted: 1,
    tombstones: 1,
    journal: { intact: true, total: 3 },
    order: ["3 SUPPRESSION_GROUPEE", "2 MODIFICATION", "1 CREATION"],
    version: 2,
    errors: ["ConstraintError", "ConstraintError", "ConstraintError"],
    ids: ["a"],
    leftTombstones: 0,
    entries: 1,
  };
  for (const [key, value] of Object.entries(want)) {
    if (JSON.stringify(facts[key]) !== JSON.stringify(value)) {
      console.error(`FAIL: ${key} is ${JSON.stringify(facts[key])}, expected ${JSON.stringify(value)}`);
      process.exit(1);
    }
  }
  console.log("record store in the desktop web view: all checks passed");'
