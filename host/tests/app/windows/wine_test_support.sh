# Shared by the shell tests of the Windows program under Wine (sourced, never run).
# Needs WINE_FOLDER (the test prefix's folder) and the path of scripts/wine-prefix in
# WINE_PREFIX_SCRIPT.

fail() {
  echo "ÉCHEC : $*" >&2
  exit 1
}

# The prefix's environment, and the Linux paths of the user's folders inside it.
eval "$("$WINE_PREFIX_SCRIPT" "$WINE_FOLDER")"
wine=/usr/lib/wine/wine64
user_folder="$(find "$WINEPREFIX/drive_c/users" -mindepth 1 -maxdepth 1 -type d ! -name Public | head -1)"
local_app_data="$user_folder/AppData/Local"

# A TCP port of 127.0.0.1 that nothing listens on now.
free_port() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

# Starts a Windows program in serve-only mode in the background (its pid in $served_pid) and
# waits for the launch address it prints (in $launch_address).
serve_only() {
  local output="$1"
  shift
  "$wine" "$@" >"$output" 2>"$output.err" &
  served_pid=$!
  for _ in $(seq 1 600); do
    if grep -q '^ORVANE_ADRESSE_LANCEMENT ' "$output"; then
      launch_address="$(sed -n 's/^ORVANE_ADRESSE_LANCEMENT \([^[:space:]]*\).*/\1/p' "$output" | head -1)"
      return 0
    fi
    kill -0 "$served_pid" 2>/dev/null || fail "le programme s'est arrêté : $(cat "$output.err")"
    sleep 0.1
  done
  fail "aucune adresse de lancement après 60 s"
}

stop_served() {
  if [ -n "${served_pid:-}" ]; then
    kill "$served_pid" 2>/dev/null || true
    wait "$served_pid" 2>/dev/null || true
    served_pid=""
  fi
}
