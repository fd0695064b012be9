#!/usr/bin/env bash
# The Windows installer under Wine: a silent install for the current user (program,
# uninstaller, shortcuts, uninstall entry), the installed program starting in serve-only mode,
# then a silent uninstall that removes the program and keeps the church's data, and one asked
# to remove the data too.
# Usage: installer_test.sh <installer.exe> <wine folder> <scripts/wine-prefix>
set -euo pipefail
installer="$1"
WINE_FOLDER="$2"
WINE_PREFIX_SCRIPT="$3"
source "$(dirname "$0")/wine_test_support.sh"
work="$(mktemp -d)"
trap 'stop_served; rm -rf "$work"' EXIT

install_dir="$local_app_data/Programs/ORVANE Sanctora"
data_dir="$local_app_data/ORVANE/com.orvane.sanctora"
desktop_link="$user_folder/Desktop/ORVANE Sanctora.lnk"
menu_link="$user_folder/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/ORVANE Sanctora.lnk"
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\com.orvane.sanctora'
rm -rf "$install_dir" "$local_app_data/ORVANE"

# The uninstaller copies itself aside and returns at once: its work is waited for.
uninstall() {
  "$wine" "$install_dir/desinstaller.exe" /S "$@"
  for _ in $(seq 1 300); do
    [ -e "$install_dir" ] || return 0
    sleep 0.1
  done
  fail "le programme est toujours installé 30 s après la désinstallation"
}

install() {
  "$wine" "$installer" /S
  [ -f "$install_dir/orvane-sanctora.exe" ] || fail "programme absent de $install_dir"
  [ -f "$install_dir/desinstaller.exe" ] || fail "désinstalleur absent"
  [ -f "$desktop_link" ] || fail "raccourci du bureau absent"
  [ -f "$menu_link" ] || fail "raccourci du menu Démarrer absent"
  "$wine" reg query "$uninstall_key" /v DisplayVersion >"$work/entry" 2>&1 ||
    fail "entrée de désinstallation absente"
}

install
version="$(sed -n 's/.*"version": *"\([^"]*\)".*/\1/p' "$(dirname "$0")/../../../../config/identity.json")"
grep -q "$version" "$work/entry" || fail "version de l'entrée : $(cat "$work/entry")"
# The program carries its icon (resource type 3) and its version information (type 16).
resources="$(x86_64-w64-mingw32-objdump -p "$install_dir/orvane-sanctora.exe")"
grep -qE '^[0-9a-f]+   Entry: ID: 0x000003,' <<<"$resources" || fail "icône absente du programme"
grep -qE '^[0-9a-f]+   Entry: ID: 0x000010,' <<<"$resources" || fail "informations de version absentes du programme"
strings -el "$install_dir/orvane-sanctora.exe" | grep -qx "$version" ||
  fail "version $version absente du programme"

# The installed program starts and serves its window.
port="$(free_port)"
serve_only "$work/served" "$install_dir/orvane-sanctora.exe" --fenetre=aucune "--port=$port"
status="$(curl -s -o /dev/null -w '%{http_code}' "$launch_address")"
[ "$status" = 303 ] || fail "programme installé : $status au lieu de 303"

# An update installs while the program runs (it is started from the program's own window):
# the running program's file is set aside, and removed by the next install.
cp "$install_dir/orvane-sanctora.exe" "$work/before.exe"
"$wine" "$installer" /S
cmp -s "$install_dir/orvane-sanctora.exe" "$work/before.exe" ||
  fail "programme différent après une réinstallation"
kill -0 "$served_pid" || fail "le programme en marche s'est arrêté pendant la mise à jour"
stop_served
"$wine" "$installer" /S
[ ! -e "$install_dir/orvane-sanctora.exe.ancien" ] || fail "ancienne version restée"

# The church's data (the window's profile holds the registers) outlive an uninstall.
mkdir -p "$data_dir/webview/Default"
echo "registres" >"$data_dir/webview/Default/registres"
uninstall
[ ! -e "$desktop_link" ] || fail "raccourci du bureau resté"
[ ! -e "$menu_link" ] || fail "raccourci du menu Démarrer resté"
"$wine" reg query "$uninstall_key" >/dev/null 2>&1 && fail "entrée de désinstallation restée"
[ "$(cat "$data_dir/webview/Default/registres")" = registres ] || fail "données perdues"

# Asked for, the data go as well.
install
uninstall /SUPPRIMER_DONNEES
# The data go in the uninstaller's last step, after the program's folder: wait for it.
for _ in $(seq 1 300); do
  [ -e "$data_dir" ] || break
  sleep 0.1
done
[ ! -e "$data_dir" ] || fail "données restées malgré /SUPPRIMER_DONNEES"
echo "installeur Windows sous Wine : installation, démarrage et désinstallations vérifiés"
