#!/usr/bin/env bash
# Builds the libFuzzer programs of the loaders of outside input (clang, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for a given time, niced, from its seed corpus.
#   tools/fuzz.sh [SECONDS] [TARGET...]     (default: 600 s each, every target)
#   JOBS=N runs N targets side by side (default 1); BUILD_JOBS=N the build's jobs (default 4);
#   RUNS=N stops each target after N executions if that comes before SECONDS.
# Targets: the part of tests/fuzz/fuzz_<target>.cpp after "fuzz_" (anim, anim_play, config,
# script, store_json, settings, recording, notice). Each run prints its executions and speed. An input that crashes, leaks or
# hangs is copied into tests/fuzz/corpus/<target>/ (ctest replays that folder on every run, so
# it stays a failing test until the fault is mended) and the script fails.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-600}"
shift || true
jobs="${JOBS:-1}"
build_jobs="${BUILD_JOBS:-4}"
if ! command -v clang++ >/dev/null; then
  echo "clang++ is missing: tools/setup.sh clang installs it" >&2
  exit 2
fi

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for src in tests/fuzz/fuzz_*.cpp; do
    name=$(basename "$src" .cpp)
    targets+=("${name#fuzz_}")
  done
fi

build=build/fuzz
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DSKY_FUZZ=ON -DSKY_BUILD_BENCH=OFF "${launcher[@]}" >/dev/null
build_targets=()
for t in "${targets[@]}"; do
  if [ ! -f "tests/fuzz/fuzz_$t.cpp" ]; then
    echo "no fuzz target '$t' (tests/fuzz/fuzz_$t.cpp)" >&2
    exit 2
  fi
  build_targets+=("fuzz_${t}_fuzzer")
done
echo "== building ${build_targets[*]}"
nice -n 19 cmake --build "$build" -j"$build_jobs" --target "${build_targets[@]}" >/dev/null

# The animation targets start from the shipped sets as well; their inputs are kept to 2 KiB, which
# covers every construct of the format and runs several times faster than whole fighter sets.
extra_flags() {
  case "$1" in
    anim | anim_play) echo "-max_len=2048" ;;
  esac
  if [ -n "${RUNS:-}" ]; then echo "-runs=$RUNS"; fi
}
# Extra seeds beside the committed corpus: the animation targets start from the shipped sets.
extra_seeds() {
  case "$1" in
    anim | anim_play) echo "$build/seeds-anim" ;;
  esac
}
rm -rf "$build/seeds-anim"
mkdir -p "$build/seeds-anim"
find assets/anim -name '*.json' | while read -r f; do
  cp "$f" "$build/seeds-anim/$(echo "${f#assets/anim/}" | tr / _)"
done

run_one() {
  local t=$1
  local work="$build/corpus/$t" artifacts="$build/artifacts/$t/" log="$build/fuzz-$t.log"
  mkdir -p "$work" "$artifacts"
  rm -f "$artifacts"/*
  # The working corpus grows in the build folder; the committed seeds are only read.
  # shellcheck disable=SC2046
  nice -n 19 "$build/tests/fuzz_${t}_fuzzer" -max_total_time="$seconds" -print_final_stats=1 \
    -timeout=10 -rss_limit_mb=2048 $(extra_flags "$t") -artifact_prefix="$artifacts" "$work" \
    "tests/fuzz/corpus/$t" $(extra_seeds "$t") >"$log" 2>&1 || true
  local execs speed
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  local found=0
  for f in "$artifacts"*; do
    [ -e "$f" ] || continue
    found=1
    cp "$f" "tests/fuzz/corpus/$t/$(basename "$f")"
    echo "!! $t: $(basename "$f") kept in tests/fuzz/corpus/$t/ (see $log)"
  done
  if [ "$found" = 0 ] && [ -n "$execs" ]; then
    echo "== $t: ${execs} executions (${speed}/s), no crash"
  else
    [ "$found" = 1 ] || echo "!! $t: the fuzzer stopped without its statistics (see $log)"
    return 1
  fi
}

status=0
pids=()
for t in "${targets[@]}"; do
  run_one "$t" &
  pids+=($!)
  if [ ${#pids[@]} -ge "$jobs" ]; then
    wait "${pids[0]}" || status=1
    pids=("${pids[@]:1}")
  fi
done
for p in "${pids[@]}"; do wait "$p" || status=1; done
exit $status
