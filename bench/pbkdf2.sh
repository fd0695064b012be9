#!/usr/bin/env bash
set -euo pipefail
cd "$(dirname "$0")"
# The WebAssembly build needs clang and lld.
if ! command -v clang >/dev/null || ! command -v wasm-ld >/dev/null; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends clang lld >/dev/null
fi
node pbkdf2.mjs
