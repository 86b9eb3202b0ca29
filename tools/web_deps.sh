#!/usr/bin/env bash
# Everything the browser build needs, in one recipe: Debian's Emscripten, and the libraries the
# game links (SDL2, SDL2_ttf over FreeType, SQLite, zlib, nlohmann_json) built static for
# Emscripten from Debian's own source packages, plus the fonts the game draws with.
#
#   tools/web_deps.sh            installs and builds what is missing; prints the prefix
#   tools/web_deps.sh --prefix   prints the prefix only (builds nothing)
#
# The built libraries live in a cache folder outside the clone, so a new clone or a CI run on
# the same machine reuses them: ${SKY_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/skyclash-web}/
# r<RECIPE>/. Bump RECIPE whenever the recipe below changes: the next build makes it afresh.
#
# What was checked on Debian 12 (offline but for Debian's and npm's registries):
# - Debian's `emscripten` (3.1.6) compiles and links C++ to wasm. Its JS optimiser needs acorn,
#   which Debian's `node-acorn` provides once NODE_PATH=/usr/share/nodejs is set.
# - emcc's own HTML output fails in its minifier: we write our own page (web/) and let emcc emit
#   only .js and .wasm.
# - The Emscripten "ports" (-sUSE_SDL=2, -sUSE_ZLIB=1, ...) try to download and fail; the
#   libraries are built here instead, from `apt-get source` (a deb-src entry for the same mirror
#   and suites as the system's binary sources is added when there is none).
# - Debian's Emscripten cache is frozen: only its prebuilt system libraries link (JS-based C++
#   exceptions, no wasm exceptions).
# - SDL2 2.26.5 builds for Emscripten with its own CMake (static, no tests) in about 2 minutes;
#   FreeType 2.12.1 (bzip2, png, harfbuzz and brotli off) and SDL2_ttf 2.20.1 likewise.
#   FreeType with zlib off still builds its own copy of zlib, whose names clash with the real
#   zlib's at the game's link: it is built over our zlib instead. Debian's zlib source leaves out
#   files its CMake asks for, so its C files are compiled directly. SQLite's amalgamation is made
#   from its source tree with the host's compiler and tclsh (`./configure && make sqlite3.c`)
#   and compiled with emcc.
set -euo pipefail
RECIPE=3
here=$(cd "$(dirname "$0")/.." && pwd)
cache_root=${SKY_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/skyclash-web}
cache="$cache_root/r$RECIPE"
prefix="$cache/prefix"
if [ "${1:-}" = "--prefix" ]; then
  echo "$prefix"
  exit 0
fi
jobs=${SKY_JOBS:-6}
export NODE_PATH=/usr/share/nodejs

say() { echo "web_deps: $*" >&2; }

as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null; then
    sudo "$@"
  else
    say "needs root for: $*  (run it as root, or install sudo)"
    exit 1
  fi
}

# --- Debian packages ------------------------------------------------------------------------
packages=(emscripten node-acorn nodejs cmake make tcl dpkg-dev fonts-dejavu-core python3
          nlohmann-json3-dev gettext)
missing=()
for p in "${packages[@]}"; do dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p"); done
apt_updated=0
if [ ${#missing[@]} -gt 0 ]; then
  say "installing ${missing[*]}"
  as_root apt-get update
  apt_updated=1
  DEBIAN_FRONTEND=noninteractive as_root apt-get install -y --no-install-recommends "${missing[@]}"
fi

if [ -f "$prefix/.done" ]; then
  echo "$prefix"
  exit 0
fi

# --- Debian's sources -------------------------------------------------------------------------
# A deb-src twin of every binary source the system has (deb822 .sources files and one-line
# .list entries), unless deb-src entries exist already.
have_src() {
  grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/ 2>/dev/null
}
if ! have_src; then
  say "adding deb-src entries beside the system's sources"
  tmp=$(mktemp)
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    # Only the entries that are plain Debian binaries become source entries.
    awk 'BEGIN{RS="";ORS="\n\n"} /Types:[^\n]*deb/ && /debian/ {sub(/Types:[^\n]*/,"Types: deb-src"); print}' \
      "$f" >>"$tmp"
  done
  if [ -s "$tmp" ]; then
    as_root cp "$tmp" /etc/apt/sources.list.d/skyclash-src.sources
  fi
  : >"$tmp"
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    grep -E '^deb .*debian' "$f" | sed 's/^deb /deb-src /' >>"$tmp" || true
  done
  if [ -s "$tmp" ]; then as_root cp "$tmp" /etc/apt/sources.list.d/skyclash-src.list; fi
  rm -f "$tmp"
  apt_updated=0
fi
if [ "$apt_updated" = 0 ]; then as_root apt-get update >/dev/null; fi

work="$cache/work"
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix"
cd "$work"
say "fetching the sources into $work"
# Unsigned is fine: apt checks the archive's signature of the .dsc through its Release files.
apt-get source --download-only libsdl2 libsdl2-ttf freetype harfbuzz sqlite3 zlib >/dev/null
for dsc in *.dsc; do dpkg-source --no-check -x "$dsc" >/dev/null; done
src() { find "$work" -maxdepth 1 -type d -name "$1" | head -1; }

toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
ecmake() {
  local source=$1 build=$2
  shift 2
  cmake -S "$source" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$build.log" 2>&1 || { tail -30 "$build.log"; exit 1; }
  cmake --build "$build" -j"$jobs" >>"$build.log" 2>&1 || { tail -30 "$build.log"; exit 1; }
  cmake --install "$build" >>"$build.log" 2>&1
}

say "zlib"
zs=$(src 'zlib-*')
mkdir -p "$work/b-zlib"
for c in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate \
         inftrees trees uncompr zutil; do
  emcc -O2 -DHAVE_UNISTD_H -c "$zs/$c.c" -o "$work/b-zlib/$c.o"
done
mkdir -p "$prefix/lib" "$prefix/include"
emar rcs "$prefix/lib/libz.a" "$work"/b-zlib/*.o
cp "$zs/zlib.h" "$zs/zconf.h" "$prefix/include/"

say "SDL2"
ecmake "$(src 'libsdl2-2*')" "$work/b-sdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF

say "FreeType"
ecmake "$(src 'freetype-2*')" "$work/b-freetype" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON

say "HarfBuzz"
# Debian's SDL2_ttf shapes its lines with HarfBuzz (kerning from the fonts' tables): without it
# the words of the browser's pictures would stand a pixel apart from the desktop's. Its sources
# come in one file that includes them all; one thread, over our FreeType.
hb=$(src 'harfbuzz-*')
em++ -O2 -std=c++17 -fno-exceptions -fno-rtti -DHAVE_FREETYPE=1 -DHB_NO_MT \
  -I"$prefix/include/freetype2" -c "$hb/src/harfbuzz.cc" -o "$work/harfbuzz.o"
emar rcs "$prefix/lib/libharfbuzz.a" "$work/harfbuzz.o"
mkdir -p "$prefix/include/harfbuzz"
cp "$hb"/src/hb.h "$hb"/src/hb-*.h "$prefix/include/harfbuzz/"

say "SDL2_ttf"
ecmake "$(src 'libsdl2-ttf-*')" "$work/b-ttf" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
  -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_INSTALL=ON
# Its CMake package looks for HarfBuzz with the finder of its source, which it does not install.
cp "$(src 'libsdl2-ttf-*')/cmake/Findharfbuzz.cmake" "$prefix/lib/cmake/SDL2_ttf/"

say "SQLite"
sq=$(src 'sqlite3-*')
(cd "$sq" && { [ -f sqlite3.c ] || { ./configure >/dev/null && make -j"$jobs" sqlite3.c >/dev/null; }; })
# One thread (the browser build has none beside the main one), no loadable extensions.
emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c "$sq/sqlite3.c" -o "$work/sqlite3.o"
emar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite3.o"
cp "$sq/sqlite3.h" "$sq/sqlite3ext.h" "$prefix/include/"

say "nlohmann_json (headers and CMake files)"
cp -r /usr/include/nlohmann "$prefix/include/"
mkdir -p "$prefix/share/cmake"
cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"

say "fonts"
mkdir -p "$prefix/fonts"
cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf \
  "$prefix/fonts/"

rm -rf "$work"
touch "$prefix/.done"
say "done: $prefix"
echo "$prefix"
