#!/usr/bin/env bash
# Sets everything up and runs every test (warnings as errors, AddressSanitizer and
# UndefinedBehaviorSanitizer), headless.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh dev
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
ctest --preset dev -j"$(nproc)" --timeout 300
