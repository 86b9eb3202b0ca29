#!/usr/bin/env bash
# Sets everything up and starts the game. Extra arguments go to the game (e.g. --fullscreen).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh release
exec build/release/app/skyclash "$@"
