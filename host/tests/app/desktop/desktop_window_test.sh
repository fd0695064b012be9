#!/usr/bin/env bash
# Runs the desktop program under a virtual display: the window opens at 1200 x 800 with a
# 360 x 560 minimum and shows the interface (screenshot kept), the bridge answers the page,
# and IndexedDB and local storage data survive a restart.
# Usage: desktop_window_test.sh <orvane-sanctora> <orvane-window-probe> <artefact folder>
set -euo pipefail
if [ -z "${ORVANE_UNDER_XVFB:-}" ]; then
  export ORVANE_UNDER_XVFB=1
  exec xvfb-run -a -s "-screen 0 1400x1000x24" "$0" "$@"
fi

desktop=$1
probe=$2
artefacts=$3
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$artefacts"
export LOCALAPPDATA="$work/local" USERPROFILE="$work/profil"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# 1. The program itself: its window, its size hints, and something drawn in it.
"$desktop" 2>"$work/desktop.err" &
pid=$!
for _ in $(seq 1 300); do
  xwininfo -name "ORVANE Sanctora" >"$work/window.txt" 2>/dev/null && break
  kill -0 "$pid" 2>/dev/null || fail "the program ended: $(cat "$work/desktop.err")"
  sleep 0.1
done
grep -q "Width: 1200" "$work/window.txt" || fail "window width: $(grep Width "$work/window.txt")"
grep -q "Height: 800" "$work/window.txt" || fail "window height: $(grep Height "$work/window.txt")"
xprop -name "ORVANE Sanctora" WM_NORMAL_HINTS | grep -q "minimum size: 360 by 560" ||
  fail "minimum size hint missing"

shot="$artefacts/desktop-window.png"
drawn=0
for _ in $(seq 1 60); do
  import -window root -crop 1200x800+0+0 "$shot" 2>/dev/null || true
  # A blank or black screen has no spread of colours; the interface has text and a logo.
  spread=$(convert "$shot" -colorspace Gray -format "%[fx:standard_deviation>0.05]" info: 2>/dev/null || echo 0)
  if [ "$spread" = "1" ]; then
    drawn=1
    break
  fi
  sleep 0.5
done
[ "$drawn" = 1 ] || fail "nothing drawn in the window (see $shot)"
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""

# 2. The page, through the probe: bridge, origin, a saved file, IndexedDB and atomicity.
result() { sed -n 's/^PROBE_RESULT //p' "$1"; }
timeout 90 "$probe" "$here/first_run.js" >"$work/first.txt" 2>"$work/first.err" ||
  fail "first run ended with an error: $(cat "$work/first.txt" "$work/first.err")"
first=$(result "$work/first.txt")
[ -n "$first" ] || fail "first run: $(cat "$work/first.txt")"
expected_path="$USERPROFILE/Documents/ORVANE Sanctora/essai.txt"
FIRST="$first" EXPECTED_PATH="$expected_path" node -e '
  const facts = JSON.parse(process.env.FIRST);
  const want = {
    rendered: true, origin: "orvane://app", secure: true, plateforme: "linux", styled: true,
    policy: "default-src \x27self\x27 \x27unsafe-inline\x27 \x27unsafe-eval\x27 data: blob:",
    unknown: "Commande inconnue : effacer_tout", missing: "Argument manquant : ouvrirApres",
    saved: process.env.EXPECTED_PATH, membres: 1, journal: 0, wifi: false,
    stayed: true, partsRefused: "", partKinds: "true/true",
  };
  for (const [key, value] of Object.entries(want)) {
    if (facts[key] !== value) {
      console.error(`FAIL: ${key} is ${JSON.stringify(facts[key])}, expected ${JSON.stringify(value)}`);
      process.exit(1);
    }
  }'
[ "$(cat "$expected_path")" = "Hello" ] || fail "saved file content"

# 3. A restart finds the data again.
timeout 90 "$probe" "$here/second_run.js" >"$work/second.txt" 2>"$work/second.err" ||
  fail "second run ended with an error: $(cat "$work/second.txt" "$work/second.err")"
second=$(result "$work/second.txt")
[ "$second" = '{"member":{"id":"m1","nom":"Mbemba"},"local":"gardé"}' ] ||
  fail "after restart: $second $(cat "$work/second.txt")"
echo "desktop window: all checks passed; screenshot in $shot"
