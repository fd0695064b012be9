#!/usr/bin/env bash
# LAN sharing at the scale of a large church: five registers of 5 000 records on the main
# device (the headless host and a desktop page in Chromium), ten phone contexts logged in over
# the host's LAN server, idle for two minutes; then one change on the main device.
# Figures: bytes the server sends per minute per phone, the main device's CPU while idle, and
# the time until every phone shows the change.
# Targets: idle traffic under 100 KB per minute per phone; the change on every phone within 5 s.
set -euo pipefail
cd "$(dirname "$0")"
[ -x ../host/build/orvane-test-host ] || { echo "build the host first (make build)" >&2; exit 1; }
node lan_sharing.mjs
