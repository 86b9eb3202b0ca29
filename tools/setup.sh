#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks, then configures and builds Skyclash.
#   tools/setup.sh [dev|release|clang|web]  (default: release; clang also installs clang; web
#                                            builds the browser's files into build/web/site)
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-release}"

if [ "$preset" = web ]; then
  # Emscripten and the libraries built for it, kept in a cache folder outside the clone.
  prefix=$(tools/web_deps.sh)
  # A build made over another recipe's libraries starts again (CMake keeps the paths it found).
  if [ -f build/web/CMakeCache.txt ] &&
    ! grep -qx "SKY_WEB_PREFIX_USED:INTERNAL=$prefix" build/web/CMakeCache.txt; then
    rm -rf build/web
  fi
  cmake --preset web
  cmake --build --preset web -j"${SKY_JOBS:-$(nproc)}"
  exit 0
fi

packages=(build-essential cmake pkg-config
          libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev
          libsqlite3-dev zlib1g-dev nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
          fonts-dejavu-core clang-format python3 desktop-file-utils appstream gettext)
if [ "$preset" = clang ]; then packages+=(clang); fi

missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    sudo=""
  elif command -v sudo >/dev/null; then
    echo "Installing ${missing[*]} with sudo (it may ask for your password)."
    sudo="sudo"
  else
    {
      echo "tools/setup.sh: these Debian packages are missing: ${missing[*]}"
      echo "Installing them needs root, and sudo is not installed. Either install them as root:"
      echo "  su -c 'apt-get update && apt-get install -y --no-install-recommends ${missing[*]}'"
      echo "then run tools/setup.sh again, or run the whole script as root: su -c '$0 ${preset}'"
    } >&2
    exit 1
  fi
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

cmake --preset "$preset"
cmake --build --preset "$preset" -j"$(nproc)"
