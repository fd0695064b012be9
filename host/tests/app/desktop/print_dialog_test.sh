#!/usr/bin/env bash
# Runs the desktop program under a virtual display and prints from the page, once from a
# hidden frame (the way documents are printed) and once from the page itself: each time the
# system's print dialog must open, as a dialog of the program's window.
# Usage: print_dialog_test.sh <orvane-window-probe>
set -euo pipefail
if [ -z "${ORVANE_UNDER_XVFB:-}" ]; then
  export ORVANE_UNDER_XVFB=1
  exec xvfb-run -a -s "-screen 0 1400x1000x24" "$0" "$@"
fi

probe=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
pid=""
stop_probe() {
  if [ -n "$pid" ]; then
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    pid=""
  fi
}
cleanup() {
  stop_probe
  rm -rf "$work"
}
trap cleanup EXIT
export LOCALAPPDATA="$work/local" USERPROFILE="$work/profil"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Window id of the print dialog (English or French title), empty while there is none.
# xwininfo fails when a window goes away during its walk of the tree (the previous case's
# program closing): that counts as no dialog yet, not as a failure of the test.
dialog_id() {
  { xwininfo -root -tree 2>/dev/null || true; } |
    awk '$2 == "\"Print\":" || $2 == "\"Imprimer\":" { print $1; exit }'
}

# target  expected probe answer
while read -r target expected; do
  rm -rf "$work/local" "$work/profil"
  { echo "const target = '$target';"; cat "$here/print_probe.js"; } >"$work/probe.js"
  timeout 25 "$probe" "$work/probe.js" --stay >"$work/out.txt" 2>"$work/err.txt" &
  pid=$!
  dialog=""
  for _ in $(seq 1 150); do
    dialog=$(dialog_id)
    [ -n "$dialog" ] && break
    kill -0 "$pid" 2>/dev/null ||
      fail "$target: the program ended: $(cat "$work/out.txt" "$work/err.txt")"
    sleep 0.1
  done
  answer=$(sed -n 's/^PROBE_RESULT //p' "$work/out.txt")
  [ "$answer" = "$expected" ] || fail "$target: probe answered '$answer': $(cat "$work/out.txt")"
  [ -n "$dialog" ] || fail "$target: no print dialog opened"
  main=$(xwininfo -name "ORVANE Sanctora" 2>/dev/null | awk '/Window id:/ { print $4 }' || true)
  owner=$(xprop -id "$dialog" WM_TRANSIENT_FOR 2>/dev/null | awk '{ print $NF }' || true)
  [ -n "$main" ] || fail "$target: the program's window is gone"
  [ "$owner" = "$main" ] ||
    fail "$target: the print dialog belongs to '$owner', not to the program's window '$main'"
  xprop -id "$dialog" _NET_WM_STATE | grep -q _NET_WM_STATE_MODAL ||
    fail "$target: the print dialog is not modal"
  stop_probe
  echo "print from $target: dialog $dialog opened over window $main"
done <<'CASES'
frame frame:Reçu de don
page page
CASES
echo "print dialog: all checks passed"
