#!/usr/bin/env bash
# Builds the release game with GCC and with clang, plays the golden set with both and compares
# what they printed, stored and showed. The two folders must be byte-identical; any difference is
# printed and the script fails.
#   tools/compare_compilers.sh [OUT]     (default OUT: /tmp/skyclash-compilers)
#   JOBS=N sets the build's parallel jobs (default 4).
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-/tmp/skyclash-compilers}")
jobs="${JOBS:-4}"
start=$(date +%s)
if ! command -v clang++ >/dev/null; then
  echo "clang++ is missing: tools/setup.sh clang installs it" >&2
  exit 2
fi

for preset in release clang; do
  echo "== building $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j"$jobs" --target skyclash >/dev/null
done

rm -rf "$out"
for preset in release clang; do
  echo "== golden set with $preset"
  tools/golden/run.sh "build/$preset/app/skyclash" "$out/$preset"
done

status=0
if diff -r "$out/release" "$out/clang"; then
  echo "== GCC and clang agree on every case"
else
  echo "== GCC and clang differ (see above)"
  status=1
fi
echo "== took $(($(date +%s) - start)) s"
exit $status
