#!/usr/bin/env bash
# Brings every language's catalogue up to date with the texts the game shows: the game test that
# drives every screen writes them in English as a gettext template (assets/locale/skyclash.pot),
# and msgmerge adds the new texts (untranslated) to each assets/locale/<code>.po and marks the
# ones whose English changed as fuzzy. Translate the new and fuzzy entries, then build: the
# LanguageScreens test names any shown text still untranslated, and any that leaves its box.
#   tools/update_po.sh [BUILD_DIR]   (default build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/release}"
SKY_LIST_TEXTS="$PWD/assets/locale/skyclash.pot" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  "$build/tests/game_tests" --gtest_filter='Shipped/LanguageScreens.*/en' >/dev/null
for po in assets/locale/*.po; do
  msgmerge --quiet --update --backup=none --no-wrap "$po" assets/locale/skyclash.pot
  msgfmt --check --statistics -o /dev/null "$po"
done
