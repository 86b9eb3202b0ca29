#!/usr/bin/env bash
# What the player's window gets, measured from outside the game the way a player runs it:
#   start    exec of the game to its first frame on the screen (a launcher: the whole process,
#            loading the shared libraries included; the moment is when the game's log line for
#            its first present reaches the launcher), and exec to exit after that frame, in an
#            X11 window with sound (dummy audio device) and on SDL's dummy video driver
#   idle     CPU of the whole process (driver threads too) while the main menu stands still in
#            a window, as a share of one core
#   memory   peak resident memory of a windowed session with sound, SESSION_SECONDS of game time
#            (default 600): story fights restarted one after the other for half of it, then
#            planet-strike runs restarted the same way
#   frames   frame times of the busy scenes in a real X11 window (Xvfb, a screen of each size
#            in FRAME_SIZES, default "1280x768 1920x1080", the window filling it): a bare
#            clear-and-present in the same window, a level-5 story fight and a sky-arena fight played by the skilled
#            bot, a strike run played by the timing bot, FRAME_SECONDS each (default 30), by
#            bench_window beside the game's build (BENCH_WINDOW); with FRAME_CPUS (e.g. 0,1)
#            pinned to those processors. Each line: processor time per frame, its ratio to the
#            bare present's, frames over 16.7 ms, refreshes skipped and a histogram of the work
#            per frame.
# Without a display it starts its own X server (Xvfb) and draws with Mesa's software OpenGL.
#   bench/window_figures.sh [EXE] [start|idle|memory|frames ...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
exe=$(realpath "${1:-$here/../build/release/app/skyclash}")
shift || true
steps=("$@")
[ ${#steps[@]} -gt 0 ] || steps=(start idle memory)

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1600x1000x24" env LIBGL_ALWAYS_SOFTWARE=1 "$0" "$exe" "${steps[@]}"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy  # the mixer runs; there is no sound card here
printf 'click Accept\nwait 2\n' >"$work/accept.script"
fresh_store() {
  rm -f "$work/p.db"*
  SDL_VIDEODRIVER=dummy "$exe" --headless --store "$work/p.db" --script "$work/accept.script" \
    >/dev/null 2>&1
}

median_ms() {  # runs "$@" 11 times, prints the median wall time in ms
  local times=()
  for _ in $(seq 11); do
    local t0 t1
    t0=$(date +%s%N)
    "$@" >/dev/null 2>&1
    t1=$(date +%s%N)
    times+=($(((t1 - t0) / 1000)))
  done
  printf '%s\n' "${times[@]}" | sort -n | sed -n 6p | awk '{printf "%.1f", $1 / 1000}'
}

first_frame_ms() {  # runs "$@" 11 times, prints the median time from exec to the first present
  local times=()
  for _ in $(seq 11); do
    local t0 t1
    t0=$(date +%s%N)
    t1=$("$@" 2>&1 | while IFS= read -r line; do
      case $line in *"first frame on screen"*) date +%s%N ;; esac
    done)
    [ -n "$t1" ] || { echo "no first frame from: $*" >&2; return 1; }
    times+=($(((t1 - t0) / 1000)))
  done
  printf '%s\n' "${times[@]}" | sort -n | sed -n 6p | awk '{printf "%.1f", $1 / 1000}'
}

for step in "${steps[@]}"; do
  case "$step" in
    start)
      fresh_store
      run=("$exe" --windowed --frames 1 --store "$work/p.db")
      x11=$(first_frame_ms "${run[@]}")
      dummy=$(SDL_VIDEODRIVER=dummy first_frame_ms "${run[@]}")
      echo "exec to the first frame on screen: X11 window ${x11} ms, dummy driver ${dummy} ms"
      x11=$(median_ms "${run[@]}")
      dummy=$(SDL_VIDEODRIVER=dummy median_ms "${run[@]}")
      echo "exec to exit after that frame: X11 window ${x11} ms, dummy driver ${dummy} ms"
      ;;
    idle)
      fresh_store
      "$exe" --windowed --store "$work/p.db" >/dev/null 2>&1 &
      pid=$!
      sleep 3  # started and settled
      t0=$(awk '{print $14 + $15}' "/proc/$pid/stat")
      sleep 10
      t1=$(awk '{print $14 + $15}' "/proc/$pid/stat")
      kill "$pid"
      wait "$pid" 2>/dev/null || true
      echo "idle main menu in a window: $(awk -v a="$t0" -v b="$t1" -v hz="$(getconf CLK_TCK)" \
        'BEGIN {printf "%.1f", 100 * (b - a) / hz / 10}') % of one core"
      ;;
    memory)
      fresh_store
      seconds=${SESSION_SECONDS:-600}
      # The first half story fights, each restarted from its result panel; then home, the
      # planet-strike menu and strike runs (the button pressed every 20 frames), each restarted
      # from its pause panel. A button the script cannot find ends the run with an error.
      fight=$here/../tools/golden/bot-1.script
      per=$(awk '/^wait/ {s += $2} END {print s + 40}' "$fight")
      rounds=$(((seconds * 30 + per - 1) / per))
      runs=$(((seconds * 30 + 1265 - 1) / 1265))  # 60 strikes of 20 frames, the pause, the restart
      {
        for _ in $(seq "$rounds"); do
          cat "$fight"
          printf 'key Escape down\nkey Escape up\nwait 5\nclick PlayAgain\nwait 30\n'
        done
        cat "$fight"
        printf 'key Escape down\nkey Escape up\nwait 5\nclick ReturnHome\nwait 60\n'
        printf 'expect-scene Menu\nclick Z_Menu_Planet_Exploy\nwait 60\nclick Enter_Planet_1\n'
        printf 'wait 120\nexpect-scene Z_Play_Planet\n'
        for _ in $(seq "$runs"); do
          for _ in $(seq 60); do printf 'click On_Attack_Planets\nwait 20\n'; done
          printf 'key Escape down\nkey Escape up\nwait 5\nclick PlayAgain\nwait 60\n'
        done
        printf 'expect-scene Z_Play_Planet\n'
      } >"$work/session.script"
      status=0
      /usr/bin/time -f "%M" -o "$work/rss" "$exe" --windowed --store "$work/p.db" --seed 11 \
        --scene Play --script "$work/session.script" --frames 1 >/dev/null 2>"$work/err" ||
        status=$?
      if [ "$status" -ne 0 ]; then
        echo "the session stopped early (exit $status):" >&2
        tail -3 "$work/err" >&2
        exit 1
      fi
      echo "peak memory, ${seconds} s windowed session with sound, $((rounds + 1)) fights and" \
        "${runs} strike runs: $(awk '{printf "%.1f", $1 / 1024}' "$work/rss") MB"
      ;;
    frames)
      bench=${BENCH_WINDOW:-$(dirname "$exe")/../bench/bench_window}
      [ -x "$bench" ] || { echo "no bench_window at $bench (build the benches)" >&2; exit 1; }
      pin=()
      [ -z "${FRAME_CPUS:-}" ] || pin=(taskset -c "$FRAME_CPUS")
      for size in ${FRAME_SIZES:-1280x768 1920x1080}; do
        xvfb-run -a -s "-screen 0 ${size}x24" "${pin[@]}" sh -c '
          for what in bare story sky strike; do "$1" "$what" "$2" --fullscreen; done' \
          sh "$bench" "${FRAME_SECONDS:-30}" 2>/dev/null |
          awk -v size="$size" '{printf "%s %s\n", size, $0} /^bare:/ {bare = $5}
            /^(story|sky|strike):/ && bare > 0 {
            printf "%s   %s processor time per frame %.2fx the bare present'"'"'s\n", size, $1, $5 / bare }'
      done
      ;;
    *)
      echo "unknown step '$step' (start, idle, memory, frames)" >&2
      exit 2
      ;;
  esac
done
