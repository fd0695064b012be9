#!/usr/bin/env bash
# The Windows program under Wine, served on the loopback address: the launch address opens
# it once, a second start leaves the running program alone, and a port held by another
# program ends it with its French message.
# Usage: program_test.sh <orvane-sanctora.exe> <wine folder> <scripts/wine-prefix>
set -euo pipefail
program="$1"
WINE_FOLDER="$2"
WINE_PREFIX_SCRIPT="$3"
source "$(dirname "$0")/wine_test_support.sh"
work="$(mktemp -d)"
trap 'stop_served; rm -rf "$work"' EXIT

port="$(free_port)"
serve_only "$work/first" "$program" --fenetre=aucune "--port=$port"
[[ "$launch_address" == "http://127.0.0.1:$port/__orvane__/lancement?code="* ]] ||
  fail "adresse de lancement inattendue : $launch_address"
status="$(curl -s -o /dev/null -w '%{http_code}' "$launch_address")"
[ "$status" = 303 ] || fail "lancement : $status au lieu de 303"
status="$(curl -s -o /dev/null -w '%{http_code}' "$launch_address")"
[ "$status" = 403 ] || fail "code de lancement rejoué : $status au lieu de 403"

# A second start, even on another port, ends at once and leaves the first one serving.
other_port="$(free_port)"
set +e
timeout 60 "$wine" "$program" --fenetre=aucune "--port=$other_port" >"$work/second" 2>&1
code=$?
set -e
[ "$code" = 0 ] || fail "second démarrage : code $code"
grep -q "ORVANE Sanctora est déjà ouvert" "$work/second" || fail "second démarrage : $(cat "$work/second")"
grep -q ORVANE_ADRESSE_LANCEMENT "$work/second" && fail "le second démarrage a servi la fenêtre"
kill -0 "$served_pid" || fail "le premier programme s'est arrêté"
status="$(curl -s -o /dev/null -w '%{http_code}' "http://127.0.0.1:$port/")"
[ "$status" = 403 ] || fail "premier programme : $status au lieu de 403 sans cookie"
stop_served

# A port held by another program: a French message and a failure code.
port="$(free_port)"
python3 -c '
import socket, sys, time
s = socket.socket(); s.bind(("127.0.0.1", int(sys.argv[1]))); s.listen()
open(sys.argv[2], "w").close()
time.sleep(120)' "$port" "$work/held-ready" &
holder=$!
trap 'kill $holder 2>/dev/null; stop_served; rm -rf "$work"' EXIT
for _ in $(seq 1 300); do
  [ -e "$work/held-ready" ] && break
  sleep 0.1
done
[ -e "$work/held-ready" ] || fail "le port $port n'a pas pu être pris pour le test"
set +e
timeout 60 "$wine" "$program" --fenetre=aucune "--port=$port" >"$work/held" 2>&1
code=$?
set -e
[ "$code" = 1 ] || fail "port pris : code $code ($(cat "$work/held"))"
grep -q "Le port local $port est déjà pris par un autre programme" "$work/held" ||
  fail "port pris : $(cat "$work/held")"
echo "programme Windows sous Wine : ouverture, second démarrage et port pris vérifiés"
