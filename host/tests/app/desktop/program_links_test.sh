#!/usr/bin/env bash
# The shipped program needs neither GTK nor WebKitGTK: they are needed only by its window
# module, which exports one symbol and nothing else.
# Usage: program_links_test.sh <orvane-sanctora> <orvane-fenetre-webkit.so>
set -euo pipefail
program=$1
module=$2
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
needed() { readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'; }

program_needs=$(needed "$program")
[ -n "$program_needs" ] || fail "no libraries read from $program"
if grep -E 'webkit|gtk|gdk|soup|javascriptcore' <<<"$program_needs"; then
  fail "the program links the window's libraries"
fi
if ldd "$program" | grep -E 'webkit|gtk|gdk|soup|javascriptcore'; then
  fail "the program loads the window's libraries"
fi

module_needs=$(needed "$module")
for library in libwebkit2gtk-4.1.so.0 libgtk-3.so.0; do
  grep -qx "$library" <<<"$module_needs" || fail "the module does not link $library: $module_needs"
done
exported=$(nm -D --defined-only "$module" | awk '{print $NF}')
[ "$exported" = orvane_fenetre_webkit ] || fail "the module exports: $exported"
echo "program links: no GTK or WebKitGTK in the program; the module exports its entry only"
