#!/usr/bin/env bash
# Builds the browser version and serves it on this machine: open the printed address in a
# browser (on a phone: the same port on this machine's address, where the network allows).
#   tools/play_web.sh [PORT]      (default 8080; SKY_WEB_HOST=0.0.0.0 serves other machines too)
set -euo pipefail
cd "$(dirname "$0")/.."
port=${1:-8080}
host=${SKY_WEB_HOST:-127.0.0.1}
tools/setup.sh web
site=build/web/site
echo "Skyclash in a browser: http://localhost:$port/  (Ctrl+C stops the server)"
exec python3 -m http.server "$port" --bind "$host" --directory "$site"
