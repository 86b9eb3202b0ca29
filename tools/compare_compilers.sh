#!/usr/bin/env bash
# Builds the game with GCC (the strict preset: release with warnings as errors), with clang
# (release, warnings as errors too) and in the dev build (GCC without optimisation,
# AddressSanitizer and UndefinedBehaviorSanitizer), plays the golden set with each and compares
# what they printed, stored and showed. The folders must be byte-identical; any
# difference is printed and the script fails. The first build also plays the set with no helper
# threads (SKYCLASH_HELPERS=0: every job of the work gang runs on the thread that asks for it),
# which must change nothing either.
#   tools/compare_compilers.sh [OUT]     (default OUT: /tmp/skyclash-compilers)
#   JOBS=N sets the build's parallel jobs (default 4).
#   PRESETS="strict clang dev" picks the builds (the first is the one the others must match).
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-/tmp/skyclash-compilers}")
jobs="${JOBS:-4}"
read -ra presets <<<"${PRESETS:-strict clang dev}"
start=$(date +%s)
if [[ " ${presets[*]} " == *" clang "* ]] && ! command -v clang++ >/dev/null; then
  echo "clang++ is missing: tools/setup.sh clang installs it" >&2
  exit 2
fi

launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
for preset in "${presets[@]}"; do
  echo "== building $preset"
  cmake --preset "$preset" "${launcher[@]}" >/dev/null
  cmake --build --preset "$preset" -j"$jobs" --target skyclash >/dev/null
done

rm -rf "$out"
for preset in "${presets[@]}"; do
  echo "== golden set with $preset"
  tools/golden/run.sh "build/$preset/app/skyclash" "$out/$preset"
done

first=${presets[0]}
echo "== golden set with $first and no helper threads"
SKYCLASH_HELPERS=0 tools/golden/run.sh "build/$first/app/skyclash" "$out/$first-no-helpers"

status=0
for other in "${presets[@]:1}" "$first-no-helpers"; do
  if diff -r "$out/$first" "$out/$other"; then
    echo "== $first and $other agree on every case"
  else
    echo "== $first and $other differ (see above)"
    status=1
  fi
done
echo "== took $(($(date +%s) - start)) s"
exit $status
