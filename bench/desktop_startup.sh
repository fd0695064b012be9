#!/usr/bin/env bash
# Desktop start-up and memory, side by side with a bare WebKitGTK window loading a trivial page
# in the same run (the engine's own floor). Start-up: process start to the first drawn frame
# of the page's first screen. Memory: PSS of the process and all its children (web and
# network processes), once the page is up. Runs under a virtual display.
# Targets: start-up at most 1.25 x the bare window, memory at most 1.2 x.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${ORVANE_UNDER_XVFB:-}" ]; then
  export ORVANE_UNDER_XVFB=1
  exec xvfb-run -a -s "-screen 0 1400x1000x24" "$0" "$@"
fi
RUNS=${RUNS:-7}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LOCALAPPDATA="$work/local" USERPROFILE="$work/profil"

probe=host/build/orvane-window-probe
[ -x "$probe" ] || { echo "build the host first (make host)" >&2; exit 1; }
# shellcheck disable=SC2046
g++ -std=c++20 -O2 -o "$work/bare-window" bench/desktop/bare_window.cpp \
  $(pkg-config --cflags --libs webkit2gtk-4.1 gtk+-3.0)

# Milliseconds from process start until it prints its ready line.
startup_ms() {
  local start end
  start=$(date +%s%N)
  "$@" 2>/dev/null | while IFS= read -r line; do
    case "$line" in READY* | PROBE_RESULT*) date +%s%N; break ;; esac
  done >"$work/end"
  end=$(cat "$work/end")
  echo $(((end - start) / 1000000))
}

# PSS in kB of a process and every descendant.
tree_pss() {
  local pids=("$1") i=0 total=0
  while [ $i -lt ${#pids[@]} ]; do
    for child in $(pgrep -P "${pids[$i]}" || true); do pids+=("$child"); done
    i=$((i + 1))
  done
  for pid in "${pids[@]}"; do
    kb=$(awk '/^Pss:/ {print $2}' "/proc/$pid/smaps_rollup" 2>/dev/null || echo 0)
    total=$((total + ${kb:-0}))
  done
  echo "$total"
}

# Starts a program that stays up, waits for its ready line and 2 s more, answers its PSS.
memory_kb() {
  local out="$work/out.$RANDOM"
  "$@" --stay >"$out" 2>/dev/null &
  local pid=$!
  for _ in $(seq 1 300); do grep -qE '^(READY|PROBE_RESULT)' "$out" && break; sleep 0.1; done
  sleep 2
  tree_pss "$pid"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
}

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR + 1) / 2)]}'; }

# Warm both once (file cache, font cache), then alternate.
startup_ms "$work/bare-window" >/dev/null
startup_ms "$probe" bench/desktop/rendered.js >/dev/null
: >"$work/bare.txt"
: >"$work/host.txt"
for _ in $(seq 1 "$RUNS"); do
  startup_ms "$work/bare-window" >>"$work/bare.txt"
  startup_ms "$probe" bench/desktop/rendered.js >>"$work/host.txt"
done
bare_ms=$(median <"$work/bare.txt")
host_ms=$(median <"$work/host.txt")
bare_kb=$(memory_kb "$work/bare-window")
host_kb=$(memory_kb "$probe" bench/desktop/rendered.js)

echo "start-up (median of $RUNS): program ${host_ms} ms, bare window ${bare_ms} ms," \
  "ratio $(awk -v a="$host_ms" -v b="$bare_ms" 'BEGIN {printf "%.2f", a / b}') (target <= 1.25)"
echo "memory (PSS, all processes): program $((host_kb / 1024)) MB, bare window $((bare_kb / 1024)) MB," \
  "ratio $(awk -v a="$host_kb" -v b="$bare_kb" 'BEGIN {printf "%.2f", a / b}') (target <= 1.20)"
