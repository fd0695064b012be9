#!/usr/bin/env bash
# LAN server against nginx serving the same bytes as static files, keep-alive off, in the
# same run, with wrk on the loopback. Figures: requests per second and latency percentiles.
# Then the cost of keeping 100 000 applied operations, and `info` while 1 100 slow
# connections and 50 slow snapshot readers press on a server holding 5 × 5 000 records.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${HOST_BUILD:-host/build}
DURATION=${BENCH_SECONDS:-10}

# Missing tools are installed, unless BENCH_NO_INSTALL=1: then without nginx the LAN server
# is measured alone and its columns show "-".
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
for tool in wrk nginx; do
  if ! command -v "$tool" >/dev/null && [ ! -x "/usr/sbin/$tool" ] && [ "${BENCH_NO_INSTALL:-0}" != 1 ]; then
    $SUDO apt-get install -y -qq --no-install-recommends "$tool" >/dev/null
  fi
done
NGINX=$(command -v nginx || echo /usr/sbin/nginx)
[ -x "$NGINX" ] || NGINX=""

cmake --build "$BUILD" --target lan_bench_server -j 2 >/dev/null

WORK=$(mktemp -d)
chmod 755 "$WORK"
SERVER_PID=""
PRESSED_PID=""
NGINX_PID=""
cleanup() {
  [ -n "$NGINX_PID" ] && kill "$NGINX_PID" 2>/dev/null && wait "$NGINX_PID" 2>/dev/null || true
  exec 3>&- 2>/dev/null || true
  exec 4>&- 2>/dev/null || true
  [ -n "$SERVER_PID" ] && wait "$SERVER_PID" 2>/dev/null || true
  [ -n "$PRESSED_PID" ] && wait "$PRESSED_PID" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'; }

# The LAN server runs until its standard input closes. It starts with 100 000 applied
# operations already kept, so that mutations are measured at that size.
mkfifo "$WORK/stdin"
"$BUILD/lan_bench_server" "$(free_port)" "$WORK/main" 1000 100000 <"$WORK/stdin" >"$WORK/port" &
SERVER_PID=$!
exec 3>"$WORK/stdin"
for _ in $(seq 300); do [ -s "$WORK/port" ] && break; sleep 0.1; done
PORT=$(cat "$WORK/port")
LAN="http://127.0.0.1:$PORT"
login() {
  curl -s -X POST "$1/api/wifi/login" \
    -d '{"identifiant":"banc","pin_hash_hex":"pin","mot_de_passe_hash_hex":"mdp"}' |
    python3 -c 'import json,sys; print(json.load(sys.stdin)["token"])'
}
TOKEN=$(login "$LAN")
export LAN_TOKEN=$TOKEN

# nginx serves the very bytes of the two answers.
mkdir -p "$WORK/www/api/wifi" "$WORK/nginx-temp"
curl -s "$LAN/api/wifi/info" >"$WORK/www/api/wifi/info"
curl -s -H "Authorization: Bearer $TOKEN" "$LAN/api/wifi/snapshot" >"$WORK/www/api/wifi/snapshot"
chmod -R a+rX "$WORK/www"
NGINX_PORT=$(free_port)
cat >"$WORK/nginx.conf" <<CONF
worker_processes 2;
pid $WORK/nginx.pid;
error_log $WORK/nginx-error.log;
events { worker_connections 4096; }
http {
  access_log off;
  default_type application/json;
  keepalive_timeout 0;
  client_body_temp_path $WORK/nginx-temp;
  proxy_temp_path $WORK/nginx-temp;
  fastcgi_temp_path $WORK/nginx-temp;
  uwsgi_temp_path $WORK/nginx-temp;
  scgi_temp_path $WORK/nginx-temp;
  server { listen 127.0.0.1:$NGINX_PORT; root $WORK/www; }
}
CONF
if [ -n "$NGINX" ]; then
  # Without the servers' input pipe: the servers stop when that pipe closes.
  "$NGINX" -p "$WORK" -c "$WORK/nginx.conf" -g 'daemon off;' 3>&- &
  NGINX_PID=$!
fi
NGX="http://127.0.0.1:$NGINX_PORT"
sleep 0.5

# wrk, keep-alive off; prints "<requests/s> <p99 in ms>".
measure() {
  local connections=$1 url=$2
  shift 2
  wrk -t "$((connections < 2 ? 1 : 2))" -c "$connections" -d "${DURATION}s" --latency -H "Connection: close" "$@" "$url" |
    python3 -c '
import re, sys
text = sys.stdin.read()
rps = float(re.search(r"Requests/sec:\s+([\d.]+)", text).group(1))
value, unit = re.search(r"^\s+99%\s+([\d.]+)(us|ms|s)\s*$", text, re.M).groups()
p99 = float(value) * {"us": 0.001, "ms": 1, "s": 1000}[unit]
print(f"{rps:.0f} {p99:.1f}")'
}

report() { printf '%-44s %12s %12s\n' "$@"; }
ratio() { if [ "$2" = "-" ]; then echo "-"; else python3 -c "print(f'{$1/$2:.2f}')"; fi; }
# Measures nginx when it is there.
measure_nginx() { if [ -n "$NGINX" ]; then measure "$@"; else echo "- -"; fi; }

echo "snapshot answer: $(wc -c <"$WORK/www/api/wifi/snapshot") bytes; info: $(wc -c <"$WORK/www/api/wifi/info") bytes"
report "measure" "LAN server" "nginx"

read -r lan_rps lan_p99 <<<"$(measure 50 "$LAN/api/wifi/info")"
read -r ngx_rps ngx_p99 <<<"$(measure_nginx 50 "$NGX/api/wifi/info")"
report "info, 50 connections: requests/s" "$lan_rps" "$ngx_rps"
report "info, 50 connections: p99 ms" "$lan_p99" "$ngx_p99"
echo "  ratio $(ratio "$lan_rps" "$ngx_rps") (target >= 0.5)"

AUTH=(-H "Authorization: Bearer $TOKEN")
read -r lan_rps lan_p99 <<<"$(measure 1 "$LAN/api/wifi/snapshot" "${AUTH[@]}")"
read -r ngx_rps ngx_p99 <<<"$(measure_nginx 1 "$NGX/api/wifi/snapshot")"
report "snapshot, 1 connection: requests/s" "$lan_rps" "$ngx_rps"
report "snapshot, 1 connection: p99 ms" "$lan_p99" "$ngx_p99"
echo "  p99 $lan_p99 ms (target < 50)"

read -r lan_rps lan_p99 <<<"$(measure 50 "$LAN/api/wifi/snapshot" "${AUTH[@]}")"
read -r ngx_rps ngx_p99 <<<"$(measure_nginx 50 "$NGX/api/wifi/snapshot")"
report "snapshot, 50 connections: requests/s" "$lan_rps" "$ngx_rps"
report "snapshot, 50 connections: p99 ms" "$lan_p99" "$ngx_p99"
echo "  ratio $(ratio "$lan_rps" "$ngx_rps") (target >= 0.5)"

# Stall: slow snapshot readers and half-open connections while one client sends mutations.
python3 bench/lan/stall_clients.py "$PORT" "$TOKEN" $((DURATION + 4)) &
STALL_PID=$!
sleep 2
read -r mut_rps mut_p99 <<<"$(DURATION=$DURATION measure 1 "$LAN/api/wifi/mutate" -s bench/lan/mutate.lua)"
wait "$STALL_PID"
report "mutations under stall: requests/s" "$mut_rps" "-"
report "mutations under stall: p99 ms" "$mut_p99" "-"
echo "  p99 $mut_p99 ms (target < 50)"

# Keeping 100 000 applied operations: rewriting them all at each mutation against appending
# one line to their log (both flushed to the disk).
read -r rewrite_ms append_ms <<<"$("$BUILD/lan_bench_server" --state-cost "$WORK/cost" 100000)"
report "100 000 operations kept: rewrite all, ms" "$(printf '%.2f' "$rewrite_ms")" "-"
report "100 000 operations kept: append one, ms" "$(printf '%.3f' "$append_ms")" "-"

# Press: 1 100 slow connections and 50 slow snapshot readers on a server holding 5 × 5 000
# records, while a client asks for info (and another sends mutations).
mkfifo "$WORK/stdin-press"
"$BUILD/lan_bench_server" "$(free_port)" "$WORK/press" 5000 100000 <"$WORK/stdin-press" \
  >"$WORK/port-press" &
PRESSED_PID=$!
exec 4>"$WORK/stdin-press"
for _ in $(seq 300); do [ -s "$WORK/port-press" ] && break; sleep 0.1; done
PRESSED="http://127.0.0.1:$(cat "$WORK/port-press")"
PRESS_TOKEN=$(login "$PRESSED")
echo "pressed snapshot: $(curl -s -H "Authorization: Bearer $PRESS_TOKEN" "$PRESSED/api/wifi/snapshot" | wc -c) bytes"
python3 bench/lan/press_clients.py "$(cat "$WORK/port-press")" "$PRESS_TOKEN" \
  $((2 * DURATION + 8)) 1100 50 &
PRESS_PID=$!
sleep 4
read -r press_rps press_p99 <<<"$(measure 2 "$PRESSED/api/wifi/info")"
LAN_TOKEN=$PRESS_TOKEN
read -r pmut_rps pmut_p99 <<<"$(measure 1 "$PRESSED/api/wifi/mutate" -s bench/lan/mutate.lua)"
wait "$PRESS_PID"
report "info under press: requests/s" "$press_rps" "-"
report "info under press: p99 ms" "$press_p99" "-"
echo "  p99 $press_p99 ms (target < 1000)"
report "mutations under press: requests/s" "$pmut_rps" "-"
report "mutations under press: p99 ms" "$pmut_p99" "-"
