#!/usr/bin/env bash
# Builds the Debian package the way Debian does (dpkg-buildpackage -us -uc -b from debian/) in a
# copy of the working tree, then checks what it holds: lintian (no error, no warning),
# desktop-file-validate on its menu entry and appstreamcli on its metadata, and that the
# installed program starts on its installed data.
#   tools/package_check.sh [--chroot DIR] [--with-tests] [OUT]
#     OUT            where the copy, the .deb and the logs go (default /tmp/skyclash-package)
#     --chroot DIR   build in a copy of DIR, a clean Debian system (debootstrap --variant=buildd
#                    bookworm DIR), with only the Build-Depends installed there, and install and
#                    run the .deb in a second clean copy of it; without, the build runs here and
#                    needs the Build-Depends installed (tools/setup.sh installs them)
#     --with-tests   run the test suite inside the build too (otherwise DEB_BUILD_OPTIONS=nocheck:
#                    tools/test.sh runs the tests)
#   JOBS=N sets the build's parallel jobs (default 4).
set -euo pipefail
cd "$(dirname "$0")/.."
src=$(pwd)
chroot_base=""
tests=0
out=/tmp/skyclash-package
while [ $# -gt 0 ]; do
  case "$1" in
    --chroot) chroot_base=$(realpath "$2"); shift 2 ;;
    --with-tests) tests=1; shift ;;
    -*) echo "usage: tools/package_check.sh [--chroot DIR] [--with-tests] [OUT]" >&2; exit 2 ;;
    *) out=$(realpath -m "$1"); shift ;;
  esac
done
tools=(lintian desktop-file-utils appstream dpkg-dev debhelper)
missing=()
for p in "${tools[@]}"; do dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p"); done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "tools/package_check.sh needs ${missing[*]}: as root, apt-get install ${missing[*]}" >&2
    exit 2
  fi
  apt-get update -q >/dev/null
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}" \
    >/dev/null
fi
start=$(date +%s)
version=$(dpkg-parsechangelog -l debian/changelog -S Version)
opts="parallel=${JOBS:-4}"
[ "$tests" = 1 ] || opts="$opts nocheck"
profiles=""
[ "$tests" = 1 ] || profiles="-Pnocheck"

rm -rf "$out"
mkdir -p "$out"
# The tree as git sees it (tracked and new files, none it ignores): no build folder comes along.
stage=$out/skyclash-$version
mkdir -p "$stage"
git ls-files -z --cached --others --exclude-standard | xargs -0 -I{} sh -c '[ -e "{}" ] && echo "{}"' |
  tar -cf - -T - | tar -xf - -C "$stage"

mounted=()
cleanup() {
  local m
  for m in "${mounted[@]}"; do umount -l "$m" 2>/dev/null || true; done
}
trap cleanup EXIT
enter() {  # enter ROOT: copies of the base system with /proc and the name servers
  local root=$1
  cp -a "$chroot_base" "$root"
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  mount -t proc proc "$root/proc" && mounted+=("$root/proc")
}

echo "== building skyclash $version ($opts)"
if [ -n "$chroot_base" ]; then
  root=$out/build-root
  enter "$root"
  mkdir -p "$root/build"
  mv "$stage" "$root/build/"
  chroot "$root" sh -c "apt-get update -q && DEBIAN_FRONTEND=noninteractive apt-get build-dep -y -q \
      --no-install-recommends $profiles /build/skyclash-$version" >"$out/build-deps.log" 2>&1 ||
    { tail -30 "$out/build-deps.log"; exit 1; }
  chroot "$root" sh -c "cd /build/skyclash-$version && DEB_BUILD_OPTIONS='$opts' \
      dpkg-buildpackage -us -uc -b $profiles" >"$out/build.log" 2>&1 ||
    { tail -40 "$out/build.log"; exit 1; }
  cp "$root"/build/*.deb "$root"/build/*.buildinfo "$root"/build/*.changes "$out/"
else
  (cd "$stage" && dpkg-checkbuilddeps $profiles) || exit 1
  (cd "$stage" && DEB_BUILD_OPTIONS="$opts" dpkg-buildpackage -us -uc -b $profiles) \
    >"$out/build.log" 2>&1 || { tail -40 "$out/build.log"; exit 1; }
fi
deb=$(ls "$out"/skyclash_"$version"_*.deb)
echo "== built $(basename "$deb") in $(($(date +%s) - start)) s"

bad=0
echo "== lintian"
# Informational tags are listed; an error or a warning fails the check.
lintian --display-info --fail-on error,warning "$deb" | tee "$out/lintian.log" || bad=1

echo "== the menu entry and the metadata"
files=$out/files
dpkg-deb -x "$deb" "$files"
desktop-file-validate "$files/usr/share/applications/org.skyclash.Skyclash.desktop" || bad=1
appstreamcli validate --no-net "$files/usr/share/metainfo/org.skyclash.Skyclash.metainfo.xml" ||
  bad=1
for want in usr/games/skyclash usr/share/games/skyclash/assets/config/links.json \
  usr/share/man/man6/skyclash.6.gz usr/share/icons/hicolor/48x48/apps/org.skyclash.Skyclash.png \
  usr/share/doc/skyclash/copyright; do
  [ -e "$files/$want" ] || { echo "the package lacks /$want" >&2; bad=1; }
done

echo "== the installed game"
play='click Accept
wait 2
click Load_Level_Game
wait 2
expect-scene Level'
if [ -n "$chroot_base" ]; then
  # A second clean system: the package and what it depends on, nothing else.
  root=$out/run-root
  enter "$root"
  cp "$deb" "$root/tmp/"
  chroot "$root" sh -c "apt-get update -q && DEBIAN_FRONTEND=noninteractive apt-get install -y -q \
      --no-install-recommends /tmp/$(basename "$deb")" >"$out/install.log" 2>&1 ||
    { tail -30 "$out/install.log"; exit 1; }
  run() { chroot "$root" env -u SKYCLASH_ASSETS HOME=/tmp/home "$@"; }
else
  # The program unpacked from the package finds the data unpacked beside it.
  run() { env -u SKYCLASH_ASSETS HOME="$out/home" "$files/usr/games/skyclash" "${@:2}"; }
fi
printf '%s\n' "$play" >"$out/play.script"
[ -n "$chroot_base" ] && cp "$out/play.script" "$root/tmp/play.script"
script=$([ -n "$chroot_base" ] && echo /tmp/play.script || echo "$out/play.script")
if run /usr/games/skyclash --headless --script "$script" >"$out/run.log" 2>&1; then
  echo "plays: the first menu, then the level select"
else
  echo "the installed game did not play:" >&2
  cat "$out/run.log" >&2
  bad=1
fi
if run /usr/games/skyclash check-data >"$out/check-data.log" 2>&1 &&
  grep -q "usr/share/games/skyclash/assets" "$out/check-data.log"; then
  tail -1 "$out/check-data.log"
else
  cat "$out/check-data.log" >&2
  bad=1
fi
if [ -n "$chroot_base" ]; then
  chroot "$root" sh -c "apt-get remove -y -q skyclash && test ! -e /usr/games/skyclash" \
    >"$out/remove.log" 2>&1 || { echo "the package does not remove cleanly" >&2; bad=1; }
fi
echo "== $(($(date +%s) - start)) s in all"
exit $bad
