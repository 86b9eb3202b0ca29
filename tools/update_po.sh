#!/usr/bin/env bash
# Brings every language's catalogue up to date with the texts the game shows: the game test that
# drives every screen writes them in English as a gettext template (assets/locale/skyclash.pot),
# and msgmerge adds the new texts (untranslated) to each assets/locale/<code>.po and marks the
# ones whose English changed as fuzzy. Translate the new and fuzzy entries, then build: the
# LanguageScreens test names any shown text still untranslated, and any that leaves its box.
# A text a catalogue translates that no walked screen showed (one only some settings reach, say)
# is kept, not turned obsolete, and named at the end: add its screen to the walk, or take it out
# of every catalogue by hand once the game no longer shows it.
#   tools/update_po.sh [BUILD_DIR]   (default build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/release}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
SKY_LIST_TEXTS="$work/walked.pot" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  "$build/tests/game_tests" --gtest_filter='Shipped/LanguageScreens.*/en' >/dev/null
# Every translated text of every catalogue, as a template of its own.
msgcat --use-first --no-wrap assets/locale/*.po | msgattrib --no-obsolete --translated --no-wrap |
  msgfilter --keep-header --no-wrap -o "$work/known.pot" sed -e d
# The walk first, so the template keeps its header and its order.
msgcat --use-first --no-wrap -o assets/locale/skyclash.pot "$work/walked.pot" "$work/known.pot"
for po in assets/locale/*.po; do
  msgmerge --quiet --update --backup=none --no-wrap "$po" assets/locale/skyclash.pot
  msgfmt --check --statistics -o /dev/null "$po"
done
# The kept texts: those of the template the walk did not show.
msgcomm --less-than=2 --no-wrap -o "$work/unwalked.pot" "$work/walked.pot" assets/locale/skyclash.pot
unwalked="$(grep -c '^msgid "[^"]' "$work/unwalked.pot" || true)"
if [ "${unwalked:-0}" -gt 0 ]; then
  echo "kept, though no walked screen showed them ($unwalked):"
  grep '^msgid "[^"]' "$work/unwalked.pot" | sed 's/^msgid /  /'
fi
