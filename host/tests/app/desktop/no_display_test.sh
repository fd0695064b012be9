#!/usr/bin/env bash
# Without a display the program cannot start: it writes the fatal message to its standard
# error stream, shows nothing and ends with code 101.
set -uo pipefail
desktop=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
env -u DISPLAY -u WAYLAND_DISPLAY LOCALAPPDATA="$work" "$desktop" >"$work/out" 2>"$work/err"
code=$?
[ "$code" = 101 ] || { echo "FAIL: exit code $code" >&2; exit 1; }
[ "$(cat "$work/err")" = "Erreur au démarrage de l'application ORVANE" ] ||
  { echo "FAIL: standard error was: $(cat "$work/err")" >&2; exit 1; }
[ ! -s "$work/out" ] || { echo "FAIL: wrote to standard output" >&2; exit 1; }
echo "no display: fatal message and code 101"
