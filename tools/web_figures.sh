#!/usr/bin/env bash
# The browser build's figures in Debian's headless Chromium on this machine (README,
# "Performance"): start to first frame with nothing cached, a busy fight's frame times at
# 1280x768 (a frame a call, and a live level-5 fight at the browser's own pace for 30 s), the
# page's files gzip-compressed, the tab's memory after a session of fights.
#   tools/web_figures.sh [SESSION_SECONDS]     (default 600: the 10-minute session)
set -euo pipefail
cd "$(dirname "$0")/.."
SKY_JOBS=${SKY_JOBS:-6} tools/setup.sh web >/dev/null
(cd web/test && { [ -d node_modules/playwright-core ] || npm ci --no-audit --no-fund >/dev/null; })
exec node web/test/figures.mjs build/web/site "${1:-600}"
