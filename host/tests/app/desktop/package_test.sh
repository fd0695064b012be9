#!/usr/bin/env bash
# Builds the Debian package from the program, checks it with lintian and its control fields,
# unpacks it with dpkg -x into a temporary root and starts the unpacked program under a
# virtual display: its built-in window (the WebKitGTK module installed beside it) opens and
# the first screen is drawn.
# Usage: package_test.sh <scripts/package> <orvane-sanctora>
set -euo pipefail
if [ -z "${ORVANE_UNDER_XVFB:-}" ]; then
  export ORVANE_UNDER_XVFB=1
  exec xvfb-run -a -s "-screen 0 1400x1000x24" "$0" "$@"
fi

package_script=$1
binary=$2
work=$(mktemp -d)
pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

deb=$("$package_script" "$binary" "$work/out")
case "$(basename "$deb")" in
  orvane-sanctora_*_amd64.deb) ;;
  *) fail "unexpected package name $deb" ;;
esac

# lintian: no error (warnings are shown, not fatal).
lintian "$deb" >"$work/lintian.txt" 2>&1 || true
grep -v "running with root privileges" "$work/lintian.txt" || true
if grep -q "^E:" "$work/lintian.txt"; then fail "lintian errors"; fi

depends=$(dpkg-deb -f "$deb" Depends)
for needed in libwebkit2gtk-4.1-0 libgtk-3-0 libsodium23 curl xdg-utils; do
  [[ ", $depends," == *", $needed"[\ ,]* ]] || fail "Depends lacks $needed: $depends"
done
[ "$(dpkg-deb -f "$deb" Architecture)" = amd64 ] || fail "architecture"

root=$work/root
dpkg -x "$deb" "$root"
program=$root/usr/bin/orvane-sanctora
[ -x "$program" ] || fail "no program in the package"
[ -f "$(dirname "$(readlink -f "$program")")/orvane-fenetre-webkit.so" ] ||
  fail "no window module beside the program"
entry=$root/usr/share/applications/orvane-sanctora.desktop
grep -qx "Exec=orvane-sanctora" "$entry" || fail "desktop entry Exec"
grep -qx "Icon=orvane-sanctora" "$entry" || fail "desktop entry Icon"
[ -s "$root/usr/share/icons/hicolor/256x256/apps/orvane-sanctora.png" ] || fail "icon"
for notice in "preact 11" "pdfmake 0" "Roboto" "nlohmann/json" "Lucide" "@noble/ed25519"; do
  grep -q "$notice" "$root/usr/share/doc/orvane-sanctora/copyright" || fail "notice of $notice"
done
if ldd "$program" | grep -q "not found"; then fail "missing libraries: $(ldd "$program")"; fi

# The unpacked program opens its window and draws the first screen.
export LOCALAPPDATA="$work/local" USERPROFILE="$work/profil"
"$program" 2>"$work/program.err" &
pid=$!
for _ in $(seq 1 300); do
  xwininfo -name "ORVANE Sanctora" >"$work/window.txt" 2>/dev/null && break
  kill -0 "$pid" 2>/dev/null || fail "the unpacked program ended: $(cat "$work/program.err")"
  sleep 0.1
done
grep -q "Width: 1200" "$work/window.txt" || fail "no window of the unpacked program"
if grep -q "Fenêtre intégrée indisponible" "$work/program.err"; then
  fail "the unpacked program did not load its window module: $(cat "$work/program.err")"
fi
shot=$work/packaged.png
drawn=0
for _ in $(seq 1 60); do
  import -window root -crop 1200x800+0+0 "$shot" 2>/dev/null || true
  spread=$(convert "$shot" -colorspace Gray -format "%[fx:standard_deviation>0.05]" info: 2>/dev/null || echo 0)
  if [ "$spread" = "1" ]; then
    drawn=1
    break
  fi
  sleep 0.5
done
[ "$drawn" = 1 ] || fail "nothing drawn by the unpacked program"
echo "package: $(basename "$deb") passes lintian, unpacks and starts"
