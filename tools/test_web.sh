#!/usr/bin/env bash
# The browser build tested in a real browser: builds the web preset (and the native game, for
# the pictures and the recording it is compared with), then drives Debian's headless Chromium
# with playwright-core (web/test/, versions locked in its package-lock.json) over a server on
# 127.0.0.1. Ends with "web: N passed, N failed"; exits non-zero on any failure.
#   tools/test_web.sh            (SKY_JOBS sets the build's jobs, 6 by default)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${SKY_JOBS:-6}

# Chromium from Debian (never a browser download), node's packages from npm's lock.
if ! command -v chromium >/dev/null; then
  if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo=sudo; fi
  $sudo apt-get update >/dev/null
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends chromium
fi
SKY_JOBS=$jobs tools/setup.sh web >/dev/null
(cd web/test && { [ -d node_modules/playwright-core ] || npm ci --no-audit --no-fund >/dev/null; })

# The native pictures the browser's must equal: the same commands on a fresh store.
# Any optimised native build will do (CI's compiler check leaves build/strict).
native=build/release/app/skyclash
[ -x "$native" ] || [ ! -x build/strict/app/skyclash ] || native=build/strict/app/skyclash
if [ ! -x "$native" ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release -j"$jobs" --target skyclash >/dev/null
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
shoot() {
  local name=$1
  shift
  printf '%s\n' "$@" >"$work/$name.script"
  "$native" --headless --store "$work/$name.db" --script "$work/$name.script" \
    --screenshot "$work/$name.png" >/dev/null 2>&1
}
shoot menu 'click Accept' 'wait 2' 'wait 60'
shoot fight 'click Accept' 'wait 2' 'click Load_Level_Game' 'wait 60' 'click OnClickButton#1' 'wait 120'
# And the whole golden set (tools/golden/cases.txt), which the browser plays the same way.
tools/golden/run.sh "$native" "$work/golden" >/dev/null

node web/test/test_web.mjs build/web/site "$work" tests/data/recordings
