#!/usr/bin/env bash
# The habits every change must keep, checked the same way on a developer's machine and in CI.
#   tools/check.sh                 every step, in the order below
#   tools/check.sh STEP [STEP...]  only these steps
# Steps:
#   format     every C++ file matches .clang-format
#   generated  the committed animation data is what tools/gen_*.py writes today
#   lines      no source file over 800 lines
#   includes   engine/ never includes game/; only engine/platform/sdl includes SDL; no game
#              folder includes one above it (kUpwardIncludes)
#   data       `skyclash check-data` finds no problem in assets/ (needs a build: build/dev or
#              build/release, or the binary SKYCLASH_BIN names)
#   desktop    the menu entry and the AppStream metadata in packaging/ pass desktop-file-validate
#   languages  msgfmt --check over every catalogue in assets/locale/
#              and appstreamcli validate
# Each failing step says what is wrong and where; the script goes on with the other steps and
# exits 1 if any failed.
set -uo pipefail
cd "$(dirname "$0")/.."

readonly kMaxLines=800
readonly kSourceDirs=(app engine game tests bench tools packaging)
readonly kAllSteps=(format generated lines includes data desktop languages)

# The game's folders stand in layers, each including only those under it: core at the bottom;
# art, quests and settings on it; the widget kit ui and the fight; challenge, strike and ads;
# the shop; sim; scenes, which builds everything, at the top. These are the arrows that would
# point upward: one line each, the folder, the folders (comma-separated) it must not include,
# and the fix.
readonly kUpwardIncludes=(
  "ads|scenes|the widget kit is game/ui/UiKit; move what else both need down to game/ui"
  "sim|scenes|a fight run needs no scene builder: move what it needs down to game/fight or game/ui"
  "fight|challenge|let the challenge hand the fight what it needs (the fight must not know the ladders)"
  "settings|fight|the fight reads the settings (game/fight/effects/FightSettings), not the other way"
  "core|settings|pass the settings in as a parameter, or move the script up to game/settings"
  "core|fight|move the script up to the folder that uses it (e.g. game/scenes/UIButton)"
  "core|art,quests,ui,challenge,strike,ads,shop,sim,scenes|core is the bottom layer: pass the value in, or move the code up"
  "art|settings,ui,fight,challenge,strike,ads,shop,sim,scenes|the art knows pictures only: pass the value in, or move the code up"
  "quests|settings,ui,fight,challenge,strike,ads,shop,sim,scenes|the quests sit on core only: move the code up"
  "settings|ui,challenge,strike,ads,shop,sim,scenes|the settings sit on core only: move the code up"
  "ui|fight,challenge,strike,ads,shop,sim,scenes|the widget kit knows widgets, not what they show: build that in the caller"
  "fight|strike,ads,shop,sim,scenes|the fight is built by the scenes and the simulator: move the code up"
  "challenge|shop,sim,scenes|move the code up to game/scenes or game/sim"
  "strike|shop,sim,scenes|move the code up to game/scenes"
  "ads|shop,sim|the shop asks the adverts, not the other way: move the code up"
  "shop|sim,scenes|move the code up to game/scenes"
)

# Tracked and new (not ignored) files under the source folders matching the given patterns.
# Every file of the tree that a commit would hold: tracked and new files, not ignored ones
# (a copy without git, e.g. an unpacked archive, takes everything outside build folders).
tree_files() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -co --exclude-standard "$@"
  else
    find . -path './build*' -prune -o -path './.git' -prune -o -type f -print | sed 's|^\./||'
  fi
}

# The source files under the source folders whose names match the given patterns.
source_files() {
  local d p
  for d in "${kSourceDirs[@]}"; do
    for p in "$@"; do
      tree_files | grep -E "^$d/" | grep -E "$(glob_to_regex "$p")\$"
    done
  done | sort -u | while IFS= read -r f; do [ -f "$f" ] && printf '%s\n' "$f"; done
}

# "*.cpp" -> "\.cpp": the patterns here only ever match a file name's ending.
glob_to_regex() { sed -e 's/\./\\./g' -e 's/^\*//' <<<"$1"; }

fail() { echo "check $step: $*" >&2; }

step_format() {
  if ! command -v clang-format >/dev/null; then
    fail "clang-format is not installed (tools/setup.sh installs it)"
    return 1
  fi
  local bad=()
  while IFS= read -r f; do
    clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || bad+=("$f")
  done < <(source_files '*.cpp' '*.hpp')
  if [ ${#bad[@]} -gt 0 ]; then
    fail "${#bad[@]} file(s) do not match .clang-format; fix with clang-format -i FILE:"
    printf '  %s\n' "${bad[@]}" >&2
    return 1
  fi
}

# In a subshell of its own, so that its clean-up trap ends with it.
step_generated() (
  # Generate into a copy of the tree, so the check never changes the working tree. The folders
  # the generators own are emptied first: a set the generator no longer writes shows up too.
  tmp="$(mktemp -d)" || exit 1
  trap 'rm -rf "$tmp"' EXIT
  tree_files | while IFS= read -r f; do [ -f "$f" ] && printf '%s\0' "$f"; done |
    xargs -0 cp --parents -t "$tmp"
  rm -rf "$tmp/assets/anim/Player_Animation" "$tmp/assets/anim/Combo_Animation"
  rm -rf "$tmp/assets/anim/Z_Ball" "$tmp/assets/anim/ZZ_Boss_Earn_ball" "$tmp/assets/anim/Z_Strike"
  for gen in tools/gen_fighter_anims.py tools/gen_combo_anims.py tools/gen_strike_anims.py; do
    if ! python3 "$tmp/$gen" >/dev/null 2>"$tmp/.gen-err"; then
      fail "$gen failed:"
      cat "$tmp/.gen-err" >&2
      exit 1
    fi
  done
  rm -f "$tmp/.gen-err"
  diffs="$(diff -r assets "$tmp/assets" 2>&1 | sed "s|$tmp/||g")"
  if [ -n "$diffs" ]; then
    fail "the committed animation data differs from what the generators write;" \
      "run python3 tools/gen_fighter_anims.py, tools/gen_combo_anims.py and tools/gen_strike_anims.py and commit" \
      "(edit the templates in tools/gen_*.py, never the output):"
    printf '%s\n' "$diffs" | head -40 >&2
    exit 1
  fi
)

step_lines() {
  local bad=0 f n
  while IFS= read -r f; do
    n=$(wc -l <"$f")
    if [ "$n" -gt "$kMaxLines" ]; then
      fail "$f has $n lines (at most $kMaxLines: split it, e.g. ClassName_Group.cpp)"
      bad=1
    fi
  done < <(source_files '*.cpp' '*.hpp' '*.h')
  return $bad
}

step_includes() {
  local bad=0 hits
  # The engine knows nothing of the game.
  hits="$(grep -nE '^\s*#\s*include\s*[<"](\.\./)*game/' $(source_files '*.cpp' '*.hpp' '*.h' |
    grep '^engine/') /dev/null)"
  if [ -n "$hits" ]; then
    fail "engine/ includes game/ (the engine must not know the game):"
    printf '  %s\n' "$hits" >&2
    bad=1
  fi
  # SDL stays behind the platform layer; the platform layer's own tests may look at SDL too.
  hits="$(grep -nE '^\s*#\s*include\s*[<"]SDL' $(source_files '*.cpp' '*.hpp' '*.h' |
    grep -vE '^(engine/platform/sdl/|tests/engine/platform_)') /dev/null)"
  if [ -n "$hits" ]; then
    fail "SDL included outside engine/platform/sdl:"
    printf '  %s\n' "$hits" >&2
    bad=1
  fi
  # No game folder includes one above it.
  local rule from tos fix to
  for rule in "${kUpwardIncludes[@]}"; do
    IFS='|' read -r from tos fix <<<"$rule"
    for to in ${tos//,/ }; do
      hits="$(grep -nE "^\s*#\s*include\s*[<\"](\.\./)*game/$to/" $(source_files '*.cpp' '*.hpp' '*.h' |
        grep "^game/$from/") /dev/null)"
      if [ -n "$hits" ]; then
        fail "game/$from includes game/$to, a folder above it; $fix:"
        sed 's/^/  /' <<<"$hits" >&2
        bad=1
      fi
    done
  done
  return $bad
}

step_data() {
  local bin="${SKYCLASH_BIN:-}"
  if [ -z "$bin" ]; then
    for b in build/dev/app/skyclash build/release/app/skyclash; do
      [ -x "$b" ] && { bin="$b"; break; }
    done
  fi
  if [ -z "$bin" ] || [ ! -x "$bin" ]; then
    fail "no skyclash binary (build first: tools/setup.sh dev, or set SKYCLASH_BIN)"
    return 1
  fi
  local out rc
  out="$("$bin" check-data 2>&1)"
  rc=$?
  if [ $rc -ne 0 ]; then
    fail "$bin check-data found problems (exit $rc):"
    printf '%s\n' "$out" >&2
    return 1
  fi
}

# In a subshell of its own, so that its clean-up trap ends with it.
step_desktop() (
  for tool in desktop-file-validate appstreamcli; do
    if ! command -v "$tool" >/dev/null; then
      fail "$tool is not installed (tools/setup.sh installs desktop-file-utils and appstream)"
      exit 1
    fi
  done
  tmp="$(mktemp -d)" || exit 1
  trap 'rm -rf "$tmp"' EXIT
  bad=0
  for f in packaging/*.desktop; do
    desktop-file-validate "$f" >&2 || { fail "$f: desktop-file-validate found problems"; bad=1; }
  done
  # The metadata as the build writes it: the version filled in from CMakeLists.txt.
  version="$(sed -n 's/^project(Skyclash VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)"
  for f in packaging/*.metainfo.xml.in; do
    out="$tmp/$(basename "${f%.in}")"
    sed "s/@PROJECT_VERSION@/$version/" "$f" >"$out"
    appstreamcli validate --no-net "$out" >"$tmp/log" 2>&1 ||
      { fail "$f: appstreamcli validate found problems:"; cat "$tmp/log" >&2; bad=1; }
  done
  exit $bad
)

# languages: every catalogue (assets/locale/*.po) passes msgfmt --check (format, header, the
# placeholders of C-format messages); whether every screen is translated is the game test
# LanguageScreens.
step_languages() (
  bad=0
  for f in assets/locale/*.po; do
    msgfmt --check -o /dev/null "$f" 2>&1 | sed "s|^|  |" >&2
    [ "${PIPESTATUS[0]}" -eq 0 ] || { fail "$f: msgfmt --check failed"; bad=1; }
  done
  exit $bad
)

steps=("$@")
[ ${#steps[@]} -eq 0 ] && steps=("${kAllSteps[@]}")
for step in "${steps[@]}"; do
  if ! printf '%s\n' "${kAllSteps[@]}" | grep -qx -- "$step"; then
    echo "tools/check.sh: unknown step '$step' (steps: ${kAllSteps[*]})" >&2
    exit 2
  fi
done

failed=()
for step in "${steps[@]}"; do
  status=0
  "step_$step" || status=$?
  if [ $status -eq 0 ]; then
    echo "check $step: ok"
  else
    failed+=("$step")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "tools/check.sh: failed: ${failed[*]}" >&2
  exit 1
fi
echo "tools/check.sh: all ${#steps[@]} step(s) passed"
