#!/usr/bin/env bash
# The program copied alone into a folder (no window module beside it, as on a computer
# without WebKitGTK) still starts: it says so on its standard error stream and opens in the
# installed browser, here Debian's Chromium found on PATH, in a real window on a virtual
# display. Through the browser's DevTools endpoint the page at the loopback address is seen
# drawn, its bridge answering through the launch cookie; once the browser ends, the program
# ends and frees its port. Without any browser, or with the built-in window asked for, it
# ends with a French message instead.
# Usage: browser_fallback_test.sh <orvane-sanctora>
set -euo pipefail
if [ -z "${ORVANE_UNDER_XVFB:-}" ]; then
  export ORVANE_UNDER_XVFB=1
  exec xvfb-run -a -s "-screen 0 1400x1000x24" "$0" "$@"
fi

here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  if [ -s "$work/browser.pid" ]; then
    browser_pid=$(cat "$work/browser.pid")
    kill "$browser_pid" 2>/dev/null || true
    # The browser writes its profile until it has ended.
    for _ in $(seq 1 50); do
      kill -0 "$browser_pid" 2>/dev/null || break
      sleep 0.1
    done
  fi
  rm -rf "$work" 2>/dev/null || true
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
free_port() {
  node -e 'const s=require("net").createServer().listen(0,"127.0.0.1",()=>{console.log(s.address().port);s.close()})'
}

mkdir -p "$work/alone" "$work/bin" "$work/empty"
program=$work/alone/orvane-sanctora
cp "$1" "$program"
export LOCALAPPDATA="$work/local" USERPROFILE="$work/profil"
port=$(free_port)
devtools=$(free_port)
nbsp=$'\u00a0'
absent="Fenêtre intégrée indisponible (fichier orvane-fenetre-webkit.so absent à côté du programme)$nbsp:"

# The only browser on PATH: Debian's Chromium, through a wrapper that opens its DevTools
# endpoint and tells its process number (exec keeps it).
sandbox=""
[ "$(id -u)" = 0 ] && sandbox="--no-sandbox" # Chromium refuses to run as root otherwise
cat >"$work/bin/chromium" <<WRAPPER
#!/bin/sh
echo \$\$ >"$work/browser.pid"
export PATH=/usr/bin:/bin
exec /usr/bin/chromium $sandbox --remote-debugging-port=$devtools --disable-gpu "\$@"
WRAPPER
chmod +x "$work/bin/chromium"

# 1. No window asked for: the browser opens in place of the built-in window.
PATH="$work/bin" "$program" --port="$port" >"$work/out" 2>"$work/err" &
pid=$!
facts=$(timeout 90 node --experimental-websocket --no-warnings "$here/browser_page.mjs" \
  "$devtools" "http://127.0.0.1:$port") || fail "no page: $(cat "$work/err")"
echo "page: $facts"
FACTS="$facts" PORT="$port" node -e '
  const facts = JSON.parse(process.env.FACTS);
  const want = {
    title: "ORVANE Sanctora — Application hors ligne ORVANE",
    url: `http://127.0.0.1:${process.env.PORT}/`, origin: `http://127.0.0.1:${process.env.PORT}`,
    drawn: true, plateforme: "linux", wifi: false,
    unknown: "Commande inconnue : effacer_tout", cookieVisible: false,
  };
  for (const [key, value] of Object.entries(want)) {
    if (facts[key] !== value) {
      console.error(`FAIL: ${key} is ${JSON.stringify(facts[key])}, expected ${JSON.stringify(value)}`);
      process.exit(1);
    }
  }'
[ "$(head -n 1 "$work/err")" = "$absent ORVANE Sanctora s'ouvre dans le navigateur installé." ] ||
  fail "standard error was: $(cat "$work/err")"
[ -s "$work/browser.pid" ] || fail "the browser was not started through PATH"
browser=$(cat "$work/browser.pid")
# The browser names its window after the page a moment after the page has its title.
named=""
for _ in $(seq 1 50); do
  if xwininfo -root -tree | grep -q '"ORVANE Sanctora — Application hors ligne ORVANE"'; then
    named=1
    break
  fi
  sleep 0.1
done
[ -n "$named" ] || fail "no browser window on the display"

# The program ends with its browser, and its port is free again.
kill "$browser"
for _ in $(seq 1 150); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "the program outlived its browser"
wait "$pid" || fail "the program ended with code $?"
pid=""
if curl -s -o /dev/null --max-time 2 "http://127.0.0.1:$port/"; then
  fail "port $port still answers"
fi
rm -f "$work/browser.pid"

# 2. No browser either: a French fatal message and a non-zero code.
code=0
PATH="$work/empty" "$program" --port="$port" >"$work/out" 2>"$work/err" || code=$?
[ "$code" = 1 ] || fail "without a browser the code was $code: $(cat "$work/err")"
grep -q "^Aucun navigateur trouvé sur cet ordinateur" "$work/err" ||
  fail "without a browser standard error was: $(cat "$work/err")"

# 3. The built-in window asked for: a clear failure, no browser started.
code=0
PATH="$work/bin" "$program" --fenetre=integree >"$work/out" 2>"$work/err" || code=$?
[ "$code" = 101 ] || fail "--fenetre=integree ended with code $code"
[ "$(cat "$work/err")" = "$absent installez WebKitGTK (paquet libwebkit2gtk-4.1-0), ou ouvrez ORVANE Sanctora dans le navigateur avec --fenetre=navigateur." ] ||
  fail "--fenetre=integree standard error was: $(cat "$work/err")"
[ ! -e "$work/browser.pid" ] || fail "--fenetre=integree started a browser"
echo "browser fallback: opens in Chromium without the window module, ends with it"
