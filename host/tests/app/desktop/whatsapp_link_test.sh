#!/usr/bin/env bash
# Runs the desktop program under a virtual display, opens a member's sheet and presses
# "WhatsApp": the host is asked to open the click-to-chat link of that member, without the
# member's private notes, and the screen says WhatsApp was opened only because the host said
# so. The system's link opener is replaced by a script that writes down what it was given.
# Usage: whatsapp_link_test.sh <orvane-window-probe>
set -euo pipefail
if [ -z "${ORVANE_UNDER_XVFB:-}" ]; then
  export ORVANE_UNDER_XVFB=1
  exec xvfb-run -a -s "-screen 0 1400x1000x24" "$0" "$@"
fi
probe=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LOCALAPPDATA="$work/local" USERPROFILE="$work/profil"
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

mkdir -p "$work/bin"
cat >"$work/bin/xdg-open" <<SCRIPT
#!/bin/sh
printf '%s\n' "\$1" >>"$work/opened.txt"
SCRIPT
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH"

timeout 120 "$probe" "$here/whatsapp_link.js" >"$work/out.txt" 2>"$work/err.txt" ||
  fail "probe ended with an error: $(cat "$work/out.txt" "$work/err.txt")"
facts=$(sed -n 's/^PROBE_RESULT //p' "$work/out.txt")
[ -n "$facts" ] || fail "no result: $(cat "$work/out.txt")"
for _ in $(seq 1 50); do
  [ -s "$work/opened.txt" ] && break
  sleep 0.1
done
[ -s "$work/opened.txt" ] || fail "the host was not asked to open any link"

FACTS="$facts" OPENED="$(cat "$work/opened.txt")" node -e '
  const facts = JSON.parse(process.env.FACTS);
  const links = process.env.OPENED.trim().split("\n");
  const check = (ok, what) => {
    if (!ok) {
      console.error(`FAIL: ${what} (${JSON.stringify({ facts, links })})`);
      process.exit(1);
    }
  };
  check(links.length === 1, "one link opened");
  const url = new URL(links[0]);
  check(`${url.origin}${url.pathname}` === "https://wa.me/242053478120", "the member is the recipient");
  const text = url.searchParams.get("text") ?? "";
  check(text.startsWith("*"), "a recap title");
  check(text.includes("- Nom et prénom : Sœur Grâce Mboungou"), "the member named");
  check(!text.includes("Notes pastorales") && !text.includes("vendredi"), "no private notes");
  check(facts.message === "WhatsApp ouvert avec le récapitulatif de la fiche.", "the screen says it opened");
  console.log("WhatsApp link from the desktop window: all checks passed");'
