#!/usr/bin/env bash
# Plays the golden set with one build of the game and writes what each case printed, its final
# store and a screenshot of its last frame into OUT. Two builds of the same behaviour give
# byte-identical folders:  tools/golden/run.sh OLD_EXE /tmp/a && tools/golden/run.sh NEW_EXE /tmp/b
# && diff -r /tmp/a /tmp/b
set -euo pipefail
exe=$(realpath "$1")
out=$(realpath -m "$2")
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'click Accept\nwait 2\n' >"$work/accept.script"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
grep -v '^#' "$here/cases.txt" | while read -r name seed scene keys script; do
  [ -n "$name" ] || continue
  db="$work/$name.db"
  "$exe" --headless --store "$db" --script "$work/accept.script" >/dev/null 2>&1
  if [ "$keys" != "-" ]; then
    IFS=',' read -ra pairs <<<"$keys"
    for kv in "${pairs[@]}"; do "$exe" store set "${kv%%=*}" "${kv#*=}" --store "$db" >/dev/null; done
  fi
  status=0
  "$exe" --headless --store "$db" --seed "$seed" --scene "$scene" --script "$here/$script" \
    --dump-store --screenshot "$out/$name.png" >"$out/$name.txt" 2>"$out/$name.err" || status=$?
  echo "exit $status" >>"$out/$name.txt"
  echo "$name: exit $status, $(wc -c <"$out/$name.txt") bytes"
done
