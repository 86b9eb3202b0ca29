#!/usr/bin/env bash
# Sets everything up and runs every test (warnings as errors, AddressSanitizer and
# UndefinedBehaviorSanitizer), headless.
#   tools/test.sh          the everyday run (the long tests report themselves skipped)
#   tools/test.sh --long [PATTERN]   only the long tests, at full size: 1000 kills of the
#                          running game and 10 000 fights (label `long`; see README
#                          "Reliability"); PATTERN picks some of them by name (ctest -R)
set -euo pipefail
cd "$(dirname "$0")/.."
long=0
pattern=()
for arg in "$@"; do
  case "$arg" in
    --long) long=1 ;;
    -*)
      echo "usage: tools/test.sh [--long [PATTERN]]" >&2
      exit 2
      ;;
    *)
      if [ "$long" = 0 ]; then
        echo "usage: tools/test.sh [--long [PATTERN]]" >&2
        exit 2
      fi
      pattern=(-R "$arg")
      ;;
  esac
done
tools/setup.sh dev
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
if [ "$long" = 1 ]; then
  # Each long test sets its own time limit (90 minutes).
  SKY_LONG=1 exec ctest --preset dev -L long "${pattern[@]}" -j"$(nproc)"
fi
ctest --preset dev -LE long -j"$(nproc)" --timeout 300
